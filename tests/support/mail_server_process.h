#pragma once

#include "platform/settings_file.h"
#include "tests/support/script_process.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

struct MailServerOptions
{
    bool starttls = true; // false: no STARTTLS offered, AUTH allowed in the clear
    QString user = QStringLiteral("contato@zumlet.test");
    QString password = QStringLiteral("Ct#4mRw9!");
    QStringList rejectedRecipients; // answered with 550 at RCPT
};

// The SMTP server of the tests (tests/support/mail_server.py, aiosmtpd) on a free loopback port:
// STARTTLS required before AUTH and mail, with a self-signed certificate, one account. Keeps
// every received message and logs every line clients send. Stopped on destruction.
class MailServerProcess
{
public:
    using Options = MailServerOptions;

    // Makes "smtp-cert.pem"/"smtp-key.pem" in workFolder unless they are there, and keeps the
    // messages in workFolder/mail and the log in workFolder/smtp.log. Returns false with
    // errorString() set on failure.
    bool start(const QString& workFolder, const Options& options = {});
    void stop() { m_process.stop(); }
    QString errorString() const { return m_error; }

    int port() const { return m_process.port(); }
    QString caFile() const { return m_certFile; }
    // The account of this server as the settings file gives it (port, user, password, CA).
    AccountSettings account() const;

    // The received messages in order of arrival, as the server describes them: "mail_from",
    // "rcpt_tos", "headers" (raw), "subject" and "from" (decoded), "parts" (each with
    // "content_type", "charset", "transfer_encoding", "filename", "size" and the decoded
    // text's "lines").
    QList<QJsonObject> messages() const;
    // The lines clients sent: "<session> plain <line>" or "<session> tls <command>".
    QString commandLog() const;

private:
    ScriptProcess m_process;
    Options m_options;
    QString m_certFile;
    QString m_mailDir;
    QString m_logFile;
    QString m_error;
};
