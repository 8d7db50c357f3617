#pragma once

#include "tests/support/backoffice_process.h"
#include "tests/support/ftp_server_process.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The servers of an exchange test: the real FTP server and the real back office on one
// temporary FTP root folder, with an SQLite member store beside it.
class ExchangeServers
{
public:
    // Starts both (the back office with `backOfficeArguments` after its own); false with
    // errorString() set.
    bool start(const QStringList& backOfficeArguments = {});
    // Starts the back office again, e.g. after it was stopped to answer a request by hand.
    bool startBackOffice();
    QString errorString() const { return m_error; }

    QString root() const { return m_dir.filePath(QStringLiteral("root")); }
    QString database() const { return QStringLiteral("sqlite:") + m_dir.filePath(QStringLiteral("bo.sqlite")); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    FtpServerProcess& ftp() { return m_ftp; }
    BackOfficeProcess& backOffice() { return *m_backOffice; }

private:
    QTemporaryDir m_dir;
    FtpServerProcess m_ftp;
    std::unique_ptr<BackOfficeProcess> m_backOffice;
    QStringList m_backOfficeArguments;
    QString m_error;
};
