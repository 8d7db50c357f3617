#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real "zumlet-backoffice console" on a loopback port, plain HTTP, over a member store, with
// one staff account made by "staff add" (the password on standard input). Its output goes to a
// file, so that a busy console never blocks on a full pipe. Stopped when this object goes.
class ConsoleProcess
{
public:
    // Whether this zumlet-backoffice has the console and its staff accounts.
    static bool available();

    ConsoleProcess(const QString& databaseUrl, const QStringList& wrapper);
    ~ConsoleProcess();

    // Adds the staff account `login` (role viewer), starts the console and waits for its READY
    // line; false with error() set.
    bool start(const QString& login, const QString& password);
    QString error() const { return m_error; }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    qint64 pid() const { return m_process.processId(); }

private:
    QString output() const;

    QString m_databaseUrl;
    QStringList m_wrapper;
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};
