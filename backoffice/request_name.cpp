/*
 * Takes request file names apart as raw bytes and makes them printable. baseOf cuts off the
 * suffix, and its result goes to isAnswerable, the looser test, and to isValid, which demands the
 * exact layout.
 */
#include "request_name.h"

namespace RequestName {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isUpperHex(char c)
{
    return isDigit(c) || (c >= 'A' && c <= 'F');
}

} // namespace

QByteArray baseOf(const QByteArray& fileName)
{
    // The suffix is matched in lower case only, and a bare ".ans" has no base.
    if (!fileName.endsWith(".ans") || fileName.size() <= 4)
        return QByteArray();
    return fileName.left(fileName.size() - 4);
}

bool isValid(const QByteArray& base)
{
    if (base.size() != BaseLength)
        return false;
    for (int i = 0; i < 14; ++i) {
        if (!isUpperHex(base.at(i)) && base.at(i) != '-')
            return false;
    }
    for (int i = 14; i < BaseLength; ++i) {
        if (!isDigit(base.at(i)))
            return false;
    }
    return true;
}

bool isAnswerable(const QByteArray& base)
{
    if (base.isEmpty() || base.size() > 64 || base.startsWith('.'))
        return false;
    for (const char c : base) {
        const bool plain =
            isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_' || c == '.';
        if (!plain)
            return false;
    }
    return true;
}

QString forLog(const QByteArray& fileName)
{
    QString text;
    for (const char c : fileName.left(80)) {
        const auto byte = static_cast<unsigned char>(c);
        // A blank is escaped too, as \x20, so the name stays one word in the log line. Escaping
        // the backslash keeps a literal one distinct from an escape.
        if (byte >= 0x21 && byte < 0x7f && c != '\\')
            text += QLatin1Char(c);
        else
            text += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    if (fileName.size() > 80)
        text += QStringLiteral("...");
    return text;
}

} // namespace RequestName
