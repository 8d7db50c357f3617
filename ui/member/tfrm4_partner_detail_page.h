#pragma once

#include "ui/shell/titled_page.h"

class ClickFilter;
class QLabel;

// One partner's details `LayParceiroDetail` of Tfrm4 ("Voltar" is `SpeedButton3`, the title
// `lbTituloParceiro` the partner's name): caption and value pairs, then "Mais..." for the
// partner's published text.
class PartnerDetailPage : public TitledPage
{
    Q_OBJECT
public:
    PartnerDetailPage();

    QLabel* lbTituloParceiro() const { return title(); }

    QLabel* lbCpfCnpjParceiro;
    QLabel* lbParceiro;
    QLabel* lbPercent;
    QLabel* lbValor;
    QLabel* lbLogradouro;
    QLabel* lbBairroParceiro;
    QLabel* lbLocalidade;
    QLabel* lbUF;
    QLabel* lbMais;
    ClickFilter* cliqueMais;
};
