#pragma once

#include "tests/support/ftp_test_server.h"
#include "tests/support/system_account.h"

#include <QProcess>

#include <memory>

// vsftpd (Debian's /usr/sbin/vsftpd) as a production-like FTP server of the tests, run in the
// foreground from a config file of its own in the work folder, with its defaults where the
// tests need nothing else (so require_ssl_reuse=YES: every data connection must resume the
// control connection's TLS session). It logs in a system user made for the account, so it
// needs root. Protocol log: vsftpd.log in the work folder.
class VsftpdProcess : public FtpTestServer
{
public:
    static QString unavailableReason();

    ~VsftpdProcess() override;
    void stop() override;
    bool running() const override;

private:
    bool prepareAccount() override;
    bool launch(int port) override;
    bool writeConfig(int port) const;
    QStringList shippedLines(int port) const;
    bool greets(int port) const;

    SystemAccount m_account;
    std::unique_ptr<QProcess> m_process;
};
