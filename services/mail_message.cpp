/*
 * Checks addresses and builds header values for an outgoing mail. parseRecipients splits a
 * recipient text and passes each address through isValidAddress, while the other functions each
 * turn one value into header bytes. They keep no state between calls apart from constant patterns.
 * newMessageId does not check its argument, so the sender's address has to be validated
 * beforehand.
 */
#include "mail_message.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUuid>

namespace {

QString withControlsReplaced(QString text, QChar replacement)
{
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = replacement;
    return text;
}

} // namespace

namespace MailMessage {

bool isValidAddress(const QString& address)
{
    // Needs exactly one "@" with at least one permitted character on each side. The domain needs
    // no dot, so "user@localhost" passes.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[^\s\x00-\x1f\x7f<>()\[\]\\,;:"@]+@[^\s\x00-\x1f\x7f<>()\[\]\\,;:"@]+$)"));
    return pattern.match(address).hasMatch();
}

QStringList parseRecipients(const QString& text, QString* error)
{
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    static const QRegularExpression named(QStringLiteral(R"(^[^<>\x00-\x1f\x7f]*<([^<>]*)>$)"));
    QStringList addresses;
    for (const QString& item : text.split(separators)) {
        QString address = item.trimmed();
        // Empty items are skipped, so a doubled or trailing separator does no harm.
        if (address.isEmpty())
            continue;
        const QRegularExpressionMatch m = named.match(address);
        if (m.hasMatch())
            address = m.captured(1).trimmed();
        // An item with angle brackets that did not fit the named form is still whole here and
        // fails, because brackets are refused.
        if (!isValidAddress(address)) {
            *error = QStringLiteral("Endereço de e-mail inválido: \"%1\"")
                         .arg(withControlsReplaced(item.trimmed(), QLatin1Char('?')));
            // One bad address discards those already collected, so the caller never gets a partial
            // list.
            return {};
        }
        addresses << address;
    }
    if (addresses.isEmpty())
        *error = QStringLiteral("Nenhum endereço de e-mail informado");
    return addresses;
}

QByteArray encodedSubject(const QString& subject)
{
    // An encoded word may hold 75 characters: "=?UTF-8?B?" + 60 of base64 (45 bytes) + "?=".
    // Words end on a whole character, so every word decodes on its own.
    constexpr int maxBytes = 45;
    const QString oneLine = withControlsReplaced(subject, QLatin1Char(' '));
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < oneLine.size();) {
        // A surrogate pair is taken as one character, since its halves cannot be encoded
        // separately in UTF-8.
        const qsizetype n = oneLine.at(i).isHighSurrogate() && i + 1 < oneLine.size() ? 2 : 1;
        const QByteArray bytes = QStringView(oneLine).mid(i, n).toUtf8();
        i += n;
        // With two-byte characters a word closes at 44 bytes, as the 23rd character would make 46.
        if (chunk.size() + bytes.size() > maxBytes) {
            words << chunk;
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << chunk;
    QByteArray encoded;
    for (const QByteArray& word : words) {
        // Decoders drop the blank between adjacent encoded words, so it does not show up in the
        // subject.
        if (!encoded.isEmpty())
            encoded += ' ';
        encoded += "=?UTF-8?B?" + word.toBase64() + "?=";
    }
    return encoded;
}

QByteArray dateHeader(const QDateTime& when)
{
    // English day and month names whatever the machine's language.
    const QLocale c = QLocale::c();
    // Minutes east of UTC. The sign is written separately from the absolute value: -210 gives
    // "-0330".
    const int offset = when.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    return (c.toString(when, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

QByteArray newMessageId(const QString& senderAddress)
{
    const QString domain = senderAddress.section(QLatin1Char('@'), -1);
    return "<" + QUuid::createUuid().toByteArray(QUuid::Id128) + "@" + domain.toUtf8() + ">";
}

} // namespace MailMessage
