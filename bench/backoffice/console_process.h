#pragma once

#include "tests/support/backoffice_process.h"

#include <QString>
#include <QStringList>

#include <memory>

// A real "zumlet-backoffice console" on a loopback port, plain HTTP, over a member store, with
// one staff account made by "staff add" (the password on standard input). Stopped when this
// object goes.
class ConsoleProcess
{
public:
    ConsoleProcess(const QString& databaseUrl, const QStringList& wrapper);

    // Adds the staff account `login` (role viewer), starts the console and waits for its READY
    // line; false with error() set.
    bool start(const QString& login, const QString& password);
    QString error() const { return m_error; }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

private:
    QString m_databaseUrl;
    QStringList m_wrapper;
    std::unique_ptr<BackOfficeProcess> m_process;
    int m_port = 0;
    QString m_error;
};
