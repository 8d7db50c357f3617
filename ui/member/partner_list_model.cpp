/*
 * Holds the partners in memory and gives the view their names, while item() formats one row's
 * values on demand. The contents change only as a whole list, inside a model reset.
 */
#include "partner_list_model.h"

#include "rules/document_numbers.h"
#include "rules/masks.h"

namespace {

// Ten-thousandths rounded half away from zero to whole `unit`s.
qint64 rounded(qint64 tenThousandths, qint64 unit)
{
    // A percentage of 125000 with unit 10000 gives 130000 / 10000 = 13; a value of 1234567 with
    // unit 100 gives 12346, in hundredths.
    return (tenThousandths + unit / 2) / unit;
}

} // namespace

void PartnerListModel::setPartners(QList<PartnerLine> partners)
{
    beginResetModel();
    m_partners = std::move(partners);
    endResetModel();
}

void PartnerListModel::clear()
{
    setPartners({});
}

// `row` must lie within the list: unlike data(), this method does not check it first.
PartnerListModel::Item PartnerListModel::item(int row) const
{
    const PartnerLine& p = m_partners.at(row);
    return {p.nome,
            FormataCNPJ(p.document),
            QStringLiteral("%1%").arg(rounded(p.percentual, 10000), 2, 10, QLatin1Char('0')),
            QStringLiteral("R$ ") + FormataValor(QString::number(rounded(p.valorMax, 100))),
            p.logradouro,
            p.bairro,
            p.localidade,
            p.uf};
}

int PartnerListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_partners.size());
}

QVariant PartnerListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_partners.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_partners.at(index.row()).nome;
    return {};
}
