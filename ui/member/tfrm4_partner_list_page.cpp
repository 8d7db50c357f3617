/*
 * Builds the list page by creating a model and a view, both handed the page, and joining them with
 * setModel, so rows put into `parceiros` appear in `lvView1`.
 */
#include "tfrm4_partner_list_page.h"

#include "ui/member/partner_list_model.h"
#include "ui/member/partner_list_view.h"

#include <QVBoxLayout>

PartnerListPage::PartnerListPage()
    : TitledPage({QStringLiteral("LayParceiros"), QStringLiteral("ToolBarParceiros"), QStringLiteral("SpeedButton1"),
                  QStringLiteral("lbTituloParceiros")},
                 QStringLiteral("Parceiros"))
{
    parceiros = new PartnerListModel(this);
    lvView1 = new PartnerListView(this);
    lvView1->setObjectName(QStringLiteral("lvView1"));
    lvView1->setAccessibleName(QStringLiteral("Parceiros"));
    lvView1->setModel(parceiros);
    body()->addWidget(lvView1);
}
