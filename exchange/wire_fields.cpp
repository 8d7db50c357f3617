#include "wire_fields.h"

#include "field_layout.h"

namespace WireFields {

bool digits(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !text.isEmpty();
}

QString documento14(const QString& document)
{
    return Preenche(QStringLiteral("0"), QStringLiteral("E"), 14, document);
}

} // namespace WireFields
