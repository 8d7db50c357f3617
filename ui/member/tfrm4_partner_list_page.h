#pragma once

#include "ui/shell/titled_page.h"

class PartnerListModel;
class PartnerListView;

// The partner list page `LayParceiros` of Tfrm4 ("Voltar" is `SpeedButton1`): the list
// `lvView1` filling the page.
class PartnerListPage : public TitledPage
{
    Q_OBJECT
public:
    PartnerListPage();

    PartnerListView* lvView1;
    PartnerListModel* parceiros;
};
