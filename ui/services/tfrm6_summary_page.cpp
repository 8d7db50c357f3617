/*
 * Builds the statement summary page: a white box with a heading strip and a grid of captions and
 * amounts, and below it the button for the statement of uses. The constructor creates the labels
 * first, then places them from one ordered list, hides two of the rows and attaches click filters
 * to the captions that act as links. It connects no signals and reads no statement; labels,
 * filters and button are public so that the owner of the page can do both.
 */
#include "tfrm6_summary_page.h"

#include "ui/shell/click_filter.h"
#include "ui/shell/controls.h"
#include "ui/shell/style.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int fonteLinha = 16;

// The object name is set apart from the text because two captions share the text "Utilizações" and
// differ only by name.
QLabel* rotulo(const QString& name, const QString& text, Style::Role role, QWidget* parent)
{
    QLabel* label = Controls::label(text, role, fonteLinha, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

StatementSummaryPage::StatementSummaryPage()
    : TitledPage({QStringLiteral("LayDemonstrativo"), QStringLiteral("ToolBarDemonstrativo"),
                  QStringLiteral("SpeedButton1"), QStringLiteral("lbTituloDemonstrativo")},
                 QStringLiteral("Demonstrativos"))
{
    resize(311, 540);
    auto* caixa = new QFrame(this);
    caixa->setObjectName(QStringLiteral("RectResumo"));
    Style::setRole(caixa, Style::Role::WhiteBox);

    auto* cabecalho = new QFrame(caixa);
    cabecalho->setObjectName(QStringLiteral("RectResumoTitulo"));
    cabecalho->setFixedHeight(33);
    Style::setRole(cabecalho, Style::Role::TopBar);
    auto* titulo =
        Controls::label(QStringLiteral("Resumo"), Style::Role::BarTitle, fonteLinha, cabecalho, QFont::DemiBold);
    auto* cabecalhoLayout = new QVBoxLayout(cabecalho);
    cabecalhoLayout->setContentsMargins(8, 0, 8, 0);
    cabecalhoLayout->addWidget(titulo, 0, Qt::AlignCenter);

    // The amounts show this until a statement has been read into them.
    const QString zero = QStringLiteral("0,00");
    lbGeralCreditos = rotulo(QStringLiteral("lbGeralCreditos"), QStringLiteral("Créditos"), Style::Role::Text, caixa);
    vCreditos = rotulo(QStringLiteral("vCreditos"), zero, Style::Role::Text, caixa);
    lbGeralVouchers = rotulo(QStringLiteral("lbGeralVouchers"), QStringLiteral("Bônus"), Style::Role::Text, caixa);
    vBonus = rotulo(QStringLiteral("vBonus"), zero, Style::Role::Text, caixa);
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Utilizações"), Style::Role::Text, caixa);
    vDescontos = rotulo(QStringLiteral("vDescontos"), zero, Style::Role::Text, caixa);
    Label8 = rotulo(QStringLiteral("Label8"), QStringLiteral("Saldo"), Style::Role::Text, caixa);
    vSaldo = rotulo(QStringLiteral("vSaldo"), zero, Style::Role::Text, caixa);
    lbGeralDebitos = rotulo(QStringLiteral("lbGeralDebitos"), QStringLiteral("Utilizações"), Style::Role::Text, caixa);
    vUtilizacoes = rotulo(QStringLiteral("vUtilizacoes"), zero, Style::Role::Text, caixa);
    lbDetalhes = rotulo(QStringLiteral("lbDetalhes"), QStringLiteral("Detalhes"), Style::Role::Highlight, caixa);

    // Has no parent yet; caixaLayout takes it over further down, and from then on it arranges the
    // labels inside the box.
    auto* linhas = new QGridLayout;
    linhas->setContentsMargins(12, 8, 12, 8);
    linhas->setVerticalSpacing(8);
    // The position in this list is the grid row. A null second entry marks a row without an
    // amount, as for the link "Detalhes".
    const QList<std::pair<QLabel*, QLabel*>> ordem{{lbGeralCreditos, vCreditos},   {lbGeralVouchers, vBonus},
                                                   {Label3, vDescontos},           {Label8, vSaldo},
                                                   {lbGeralDebitos, vUtilizacoes}, {lbDetalhes, nullptr}};
    // Label3, at index 2, goes to row 2, column 0, and vDescontos beside it in column 1. The rows
    // hidden afterwards, 1 and 4, keep their numbers but take up no height, so the visible ones
    // close up.
    for (int i = 0; i < ordem.size(); ++i) {
        linhas->addWidget(ordem[i].first, i, 0);
        if (ordem[i].second) {
            ordem[i].second->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            linhas->addWidget(ordem[i].second, i, 1);
        }
    }
    // Bonus and the uses of field 3 are kept but not offered.
    for (QLabel* oculto : {lbGeralVouchers, vBonus, lbGeralDebitos, vUtilizacoes})
        oculto->setVisible(false);
    // A QLabel has no clicked signal, so each filter supplies one for its label. The filter on
    // lbGeralDebitos gets no mouse clicks while that label is hidden.
    cliqueLabel3 = new ClickFilter(Label3);
    cliqueLbGeralDebitos = new ClickFilter(lbGeralDebitos);
    cliqueLbDetalhes = new ClickFilter(lbDetalhes);

    auto* caixaLayout = new QVBoxLayout(caixa);
    // No margins here, so that the heading strip reaches the edges of the box; the rows get their
    // inset from the grid's own margins.
    caixaLayout->setContentsMargins(0, 0, 0, 0);
    caixaLayout->setSpacing(0);
    caixaLayout->addWidget(cabecalho);
    caixaLayout->addLayout(linhas);

    btUtilizacoes = Controls::button(QStringLiteral("btUtilizacoes"), QStringLiteral("Extrato de utilizações"),
                                     Style::Role::Primary, fonteLinha, this);
    btUtilizacoes->setFixedHeight(46);

    body()->setContentsMargins(12, 16, 12, 16);
    body()->setSpacing(16);
    body()->addWidget(caixa);
    body()->addWidget(btUtilizacoes);
    // Takes the spare height, which keeps the box and the button together at the top.
    body()->addStretch(1);
}
