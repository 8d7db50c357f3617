#pragma once

#include "ui/shell/titled_page.h"

class ClickFilter;
class QLabel;
class QPushButton;

// The statement summary page `LayDemonstrativo`: "Voltar" (`SpeedButton1`), the title
// "Demonstrativos" and the box "Resumo" with one row per amount, the link "Detalhes" and the
// button that asks for the statement of uses.
class StatementSummaryPage : public TitledPage
{
    Q_OBJECT
public:
    StatementSummaryPage();

    QLabel* lbGeralCreditos;
    QLabel* vCreditos;
    QLabel* lbGeralVouchers; // hidden
    QLabel* vBonus;          // hidden
    QLabel* Label3;          // "Utilizações": opens the details page
    QLabel* vDescontos;
    QLabel* Label8;
    QLabel* vSaldo;
    QLabel* lbGeralDebitos; // hidden
    QLabel* vUtilizacoes;   // hidden
    QLabel* lbDetalhes;     // opens the details page
    QPushButton* btUtilizacoes;

    ClickFilter* cliqueLabel3;
    ClickFilter* cliqueLbGeralDebitos;
    ClickFilter* cliqueLbDetalhes;
};
