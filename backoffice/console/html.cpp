/*
 * Replaces the characters that could open a tag or end an attribute value, in one pass, so an
 * ampersand it writes is not escaped again.
 */
#include "html.h"

namespace Html {

QString escape(const QString& text)
{
    QString result;
    // An eighth more leaves room for the references; a longer result still grows.
    result.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            result += QLatin1String("&amp;");
            break;
        case '<':
            result += QLatin1String("&lt;");
            break;
        case '>':
            result += QLatin1String("&gt;");
            break;
        case '"':
            result += QLatin1String("&quot;");
            break;
        case '\'':
            result += QLatin1String("&#39;");
            break;
        default:
            result += c;
        }
    }
    return result;
}

} // namespace Html
