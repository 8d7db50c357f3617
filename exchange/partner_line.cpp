/*
 * Converts a partner between its record and a ";"-separated line, keeping amounts as scaled
 * integers, so "12,5000" corresponds to 125000. The reading result tells the caller whether a line
 * is foreign, short or has a bad amount.
 */
#include "partner_line.h"

#include "decimal_text.h"

#include <QStringList>

#include <utility>

QString PartnerLine::write() const
{
    return QStringList{QStringLiteral("@"),
                       document,
                       nome,
                       DecimalText::format(percentual),
                       DecimalText::format(valorMax),
                       logradouro,
                       bairro,
                       localidade,
                       uf}
        .join(QLatin1Char(';'));
}

PartnerLine::Reading PartnerLine::read(const QString& line, PartnerLine* partner, QString* reason)
{
    // Tested on the untrimmed line: a blank before "@" makes it some other line, and no reason is
    // set.
    if (!line.startsWith(QLatin1Char('@')))
        return Reading::NotAPartner;
    const QStringList f = line.split(QLatin1Char(';'));
    if (f.size() < Fields) {
        *reason = QStringLiteral("partner line of %1 fields, fewer than %2").arg(f.size()).arg(Fields);
        return Reading::TooShort;
    }
    // Filled locally, so *partner keeps its old value unless every step succeeds.
    PartnerLine p;
    // Each pair ties a trimmed text to its target; the percentage comes first, so it is the one
    // reported when both are bad.
    for (const auto& [text, amount] :
         {std::pair{f[3].trimmed(), &p.percentual}, std::pair{f[4].trimmed(), &p.valorMax}}) {
        if (!DecimalText::parse(text, amount)) {
            *reason = QStringLiteral("'%1' não é um valor numérico válido.").arg(text);
            return Reading::Unreadable;
        }
    }
    p.document = f[1].trimmed();
    p.nome = f[2].trimmed();
    p.logradouro = f[5].trimmed();
    p.bairro = f[6].trimmed();
    p.localidade = f[7].trimmed();
    p.uf = f[8].trimmed();
    *partner = p;
    return Reading::Read;
}
