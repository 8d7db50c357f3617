#pragma once

#include "platform/service_settings.h"

#include <QString>
#include <QStringList>

// What became of one message.
struct MailResult
{
    enum class Outcome {
        Sent,
        NotSent,            // nothing was transmitted: the message could not be built, or
                            // connecting, securing the connection or logging in failed
        TransmissionFailed, // logged in, but the server did not take the message
    };

    Outcome outcome = Outcome::NotSent;
    QString message; // why not, for people; never holds the password

    bool sent() const { return outcome == Outcome::Sent; }
};

// Sends one message through the account: From "Amigo Zumlet" <sender>, to the addresses of
// `recipients` (one address or a comma-separated list), the lines of `body` as one UTF-8 text
// part, and the file `attachment` when that names an existing file (empty: none). Blocks for
// the whole SMTP dialogue; safe on any thread; touches no screen.
MailResult EnviaEmail(const QString& subject, const QString& recipients, const QString& attachment,
                      const QStringList& body, const MailSettings& settings);
