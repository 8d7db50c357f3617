#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The header texts of an outgoing message that the program writes itself. Addresses go into
// SMTP commands and headers, so anything that could break out of them is refused.
namespace MailMessage {

// An address of the form local@domain without blanks, control characters, angle brackets,
// quotes, commas or semicolons.
bool isValidAddress(const QString& address);

// The addresses of a recipient text: one address or a list separated by commas (or
// semicolons), each bare or as `Name <address>`. An empty result comes with the reason in
// *error (an address that is not valid, or no address at all).
QStringList parseRecipients(const QString& text, QString* error);

// The subject as RFC 2047 encoded words (UTF-8, base64), line breaks turned into blanks.
QByteArray encodedSubject(const QString& subject);

// The value of a Date header (RFC 5322), e.g. "Mon, 21 Dec 2026 12:47:18 +0000".
QByteArray dateHeader(const QDateTime& when);

// A new, unique Message-ID under the domain of the sender's address.
QByteArray newMessageId(const QString& senderAddress);

} // namespace MailMessage
