#pragma once

#include <QList>
#include <QString>

class Store;

// One member found.
struct MemberHit
{
    QString cpfcnpj; // 14 digits
    QString nome;
    QString ident;
    QString status;
    int tipo = 1; // 1 person (CPF), 2 company (CNPJ)
};

struct MemberHitPage
{
    QList<MemberHit> hits;
    qint64 total = 0; // every hit, not only this page's
};

// Finds members by document (with or without its separators, whole or a part of its digits) or
// by part of the name, ignoring case and accents. The text only ever travels as a bound value,
// with LIKE's wildcards escaped. Throws StoreError.
class MemberSearch
{
public:
    explicit MemberSearch(Store& store) : m_store(store) {}

    // By name, then document; `limit` at most 200.
    MemberHitPage find(const QString& text, int offset, int limit);

private:
    Store& m_store;
};
