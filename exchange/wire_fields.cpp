/*
 * Character-level helpers for fixed-width lines: one tests for digits, one pads the document and
 * one replaces characters that would upset the column count.
 */
#include "wire_fields.h"

#include "field_layout.h"

namespace WireFields {

bool digits(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // An empty text passes through the loop unchallenged, so it is refused here.
    return !text.isEmpty();
}

QString documento14(const QString& document)
{
    return Preenche(QStringLiteral("0"), QStringLiteral("E"), 14, document);
}

QString oneCharacterEach(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Both halves of a pair are consumed together, giving one '?' instead of two; an unpaired
        // half falls to the next branch and also becomes '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result += QLatin1Char('?');
            ++i;
        } else if (c.isSurrogate()) {
            result += QLatin1Char('?');
        } else {
            result += c.unicode() < 0x20 ? QLatin1Char(' ') : c;
        }
    }
    return result;
}

} // namespace WireFields
