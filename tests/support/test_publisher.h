#pragma once

#include <QByteArray>
#include <QString>

// A program publisher for the tests: a fresh Ed25519 key pair that signs program bytes the way
// the release tool does (detached signature of every byte).
class TestPublisher
{
public:
    TestPublisher();

    QString publicKeyHex() const { return m_publicKeyHex; }
    QByteArray sign(const QByteArray& program) const;

private:
    QByteArray m_secretKey;
    QString m_publicKeyHex;
};
