#include "field_layout.h"

#include "rules/text_trim.h"

QString Preenche(const QString& fill, const QString& side, int width, const QString& text)
{
    QString value = TrimBlanks(text);
    if (width <= value.size())
        return value.left(qMax(width, 0));
    const QString padding = fill.repeated(width - value.size());
    return side.toUpper() == QLatin1String("D") ? value + padding : padding + value;
}

QString TiraRetorno(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char('\r'));
    return result;
}
