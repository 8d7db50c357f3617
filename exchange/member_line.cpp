/*
 * Converts between the member's data and one ";"-separated line of text, with both directions
 * using the same field order.
 */
#include "member_line.h"

#include "rules/text_trim.h"

#include <QStringList>

QString MemberLine::write() const
{
    return QStringList{tipo,       document, nome,   sexo, email, nascimento, cep,    uf,
                       localidade, ibge,     bairro, pais, ddd,   fone,       numero, ident}
        .join(QLatin1Char(';'));
}

bool MemberLine::read(const QString& line, MemberLine* member, QString* reason)
{
    QStringList f = line.split(QLatin1Char(';'));
    if (f.size() < Fields) {
        *reason = QStringLiteral("member line of %1 fields, fewer than %2").arg(f.size()).arg(Fields);
        return false;
    }
    // Trimmed before the assignment below, whose order follows the declarations: the inherited
    // members take fields 2 to 14, then come 0, 1 and 15.
    for (QString& field : f)
        field = TrimBlanks(field);
    *member = {{f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13], f[14]}, f[0], f[1], f[15]};
    return true;
}
