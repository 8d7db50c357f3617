#pragma once

#include "tests/support/script_process.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The postal-code service of the tests (tests/support/cep_server.py) over HTTPS on a free
// loopback port, with a self-signed certificate: a few known codes, {"erro": true} for other
// codes of 8 digits, status 400 for malformed codes. Stopped on destruction.
class CepServerProcess
{
public:
    // What a well-formed code is answered with; the last two as a hostile service would: the
    // address in an object of 1 MiB (a city that long), or the address one byte every 250 ms.
    enum class Body { ViaCep, Array, Text, Empty, Null, Huge, Drip };

    // Makes "cep-cert.pem"/"cep-key.pem" in workFolder unless they are there; logs the requests
    // to a file there. `longField` "KEY=N": the address's KEY is N characters long. Returns false
    // with errorString() set on failure.
    bool start(const QString& workFolder, Body body = Body::ViaCep, const QString& longField = {});
    void stop() { m_process.stop(); }
    QString errorString() const { return m_error; }

    int port() const { return m_process.port(); }
    QString baseUrl() const; // "https://127.0.0.1:<port>/ws/"
    QString caFile() const { return m_certFile; }
    // The requests so far: "path", "accept", "accept_charset".
    QList<QJsonObject> requests() const;

private:
    ScriptProcess m_process;
    QString m_certFile;
    QString m_logFile;
    QString m_error;
};
