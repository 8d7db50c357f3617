/*
 * Runs the mail server script and reads back what it leaves on disk. start() prepares the
 * certificate, the password file and the argument list; account() turns the same options and the
 * reported port into client settings. messages() and commandLog() read files in the work folder
 * instead of asking the server, so they still work after stop().
 */
#include "mail_server_process.h"

#include "tests/support/server_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool MailServerProcess::start(const QString& workFolder, const Options& options)
{
    stop();
    m_options = options;
    m_error.clear();
    QString keyFile;
    if (!ServerFiles::ensureCertificate(workFolder, QStringLiteral("smtp"), &m_certFile, &keyFile, &m_error))
        return false;
    const QDir work(workFolder);
    // The password travels in a file because command-line arguments show up in process listings.
    const QString passwordFile = work.absoluteFilePath(QStringLiteral("smtp-password"));
    if (!ServerFiles::writeSecret(passwordFile, options.password, &m_error))
        return false;
    m_mailDir = work.absoluteFilePath(QStringLiteral("mail"));
    m_logFile = work.absoluteFilePath(QStringLiteral("smtp.log"));
    QStringList arguments{QStringLiteral("--maildir"),       m_mailDir,    QStringLiteral("--user"), options.user,
                          QStringLiteral("--password-file"), passwordFile, QStringLiteral("--log"),  m_logFile};
    if (options.starttls)
        arguments << QStringLiteral("--cert") << m_certFile << QStringLiteral("--key") << keyFile;
    else
        arguments << QStringLiteral("--no-starttls");
    for (const QString& address : options.rejectedRecipients)
        arguments << QStringLiteral("--reject-recipient") << address;
    if (!m_process.start(QStringLiteral("mail_server.py"), arguments)) {
        m_error = m_process.errorString();
        return false;
    }
    return true;
}

AccountSettings MailServerProcess::account() const
{
    AccountSettings account;
    account.host = QStringLiteral("127.0.0.1");
    account.port = port();
    account.user = m_options.user;
    account.password = m_options.password;
    // Set even when the server runs with starttls false; a test that wants a connection in the
    // clear has to change it.
    account.tlsRequired = true;
    account.caFile = m_certFile;
    return account;
}

QList<QJsonObject> MailServerProcess::messages() const
{
    // Message n is complete once n.eml is there (the server writes it after n.json).
    QList<QJsonObject> messages;
    // Counting ends at the first gap: with 1.eml and 2.eml there but only 3.json so far, two
    // messages come back.
    for (int n = 1; QFileInfo::exists(QStringLiteral("%1/%2.eml").arg(m_mailDir).arg(n)); ++n)
        messages << ServerFiles::readObject(QStringLiteral("%1/%2.json").arg(m_mailDir).arg(n));
    return messages;
}

QString MailServerProcess::commandLog() const
{
    QFile log(m_logFile);
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}
