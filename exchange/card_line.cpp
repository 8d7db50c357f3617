#include "card_line.h"

#include "field_layout.h"
#include "wire_fields.h"

QString CardLine::status() const
{
    return statusLine.section(QLatin1Char(';'), 0, 0);
}

QString CardLine::date() const
{
    return statusLine.section(QLatin1Char(';'), 1, 1);
}

QString CardLine::time() const
{
    return statusLine.section(QLatin1Char(';'), 2, 2);
}

QString CardLine::write() const
{
    return WireFields::documento14(document) + QLatin1Char(';')
        + Preenche(QStringLiteral("0"), QStringLiteral("E"), 11, ident) + QLatin1Char(';')
        + Preenche(QStringLiteral(" "), QStringLiteral("D"), 20, firstName) + QLatin1Char(';') + statusLine;
}

bool CardLine::read(const QString& line, CardLine* card, QString* reason)
{
    const QString document = line.section(QLatin1Char(';'), 0, 0);
    const QString ident = line.section(QLatin1Char(';'), 1, 1);
    const QString name = line.section(QLatin1Char(';'), 2, 2);
    if (line.count(QLatin1Char(';')) < 3)
        *reason = QStringLiteral("card line of %1 fields, fewer than 4").arg(line.count(QLatin1Char(';')) + 1);
    else if (document.size() != 14 || !WireFields::digits(document))
        *reason = QStringLiteral("document is not 14 digits");
    else if (ident.size() != 11)
        *reason = QStringLiteral("member number of %1 characters instead of 11").arg(ident.size());
    else if (name.size() != 20)
        *reason = QStringLiteral("first name of %1 characters instead of 20").arg(name.size());
    else {
        QString firstName = name;
        while (firstName.endsWith(QLatin1Char(' ')))
            firstName.chop(1);
        *card = {document, ident, firstName, line.section(QLatin1Char(';'), 3)};
        return true;
    }
    return false;
}
