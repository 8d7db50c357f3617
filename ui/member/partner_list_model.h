#pragma once

#include "exchange/partner_line.h"

#include <QAbstractListModel>
#include <QList>

// The rows of the partner list `lvView1`: one partner a row, showing its name. The values each
// row carries for the detail page are written only when asked for, so a long list fills at once.
class PartnerListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // One row's values, written as the detail page shows them.
    struct Item
    {
        QString Parceiro;
        QString CpfCnpj; // "##.###.###/####-##"
        QString Percent; // the discount as "00%"
        QString Valor;   // "R$ " and the maximum value with the regional separators
        QString Logradouro;
        QString Bairro;
        QString Localidade;
        QString UF;
    };

    using QAbstractListModel::QAbstractListModel;

    void setPartners(QList<PartnerLine> partners);
    void clear();
    Item item(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<PartnerLine> m_partners;
};
