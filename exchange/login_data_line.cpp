/*
 * Writes the fixed-width login line and parses it back, checking length, document and photo flag
 * before any field is handed over.
 */
#include "login_data_line.h"

#include "field_layout.h"
#include "wire_fields.h"
#include "rules/text_trim.h"

QString LoginDataLine::write() const
{
    // The widths 14 + 8 + 1 add up to Length, which puts the flag at index 22, where read looks
    // for it.
    return WireFields::documento14(document) + Preenche(QStringLiteral(" "), QStringLiteral("D"), 8, password)
        + (wantsPhoto ? QStringLiteral("*") : QStringLiteral(" "));
}

bool LoginDataLine::read(const QString& line, LoginDataLine* data, QString* reason)
{
    if (line.size() != Length) {
        *reason = QStringLiteral("data line of %1 characters instead of %2").arg(line.size()).arg(Length);
        return false;
    }
    if (!WireFields::digits(line.left(14))) {
        *reason = QStringLiteral("document with non-digits");
        return false;
    }
    // at() needs an index inside the string, which the length check above guarantees.
    const QChar flag = line.at(22);
    if (flag != QLatin1Char('*') && flag != QLatin1Char(' ')) {
        *reason = QStringLiteral("photo flag is neither '*' nor blank");
        return false;
    }
    *data = {line.left(14), TrimBlanks(line.mid(14, 8)), flag == QLatin1Char('*')};
    return true;
}
