/*
 * Lays out one partner's details as a two-column grid of captions and values inside a scrolled
 * column, with a clickable label below it. The constructor leaves the values and the title empty;
 * they are labels for other code to fill. One lambda makes the pairs, so the rows share fonts,
 * alignment and object naming.
 */
#include "tfrm4_partner_detail_page.h"

#include "ui/member/member_page_parts.h"
#include "ui/shell/click_filter.h"
#include "ui/shell/controls.h"
#include "ui/shell/style.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

PartnerDetailPage::PartnerDetailPage()
    : TitledPage({QStringLiteral("LayParceiroDetail"), QStringLiteral("ToolBarParceiroDetail"),
                  QStringLiteral("SpeedButton3"), QStringLiteral("lbTituloParceiro")},
                 QString())
{
    QVBoxLayout* layout = MemberPageParts::scrolledColumn(this, QStringLiteral("ScrollParceiroDetail"));
    // The labels take the widget that owns the scrolled layout as their parent, so they scroll
    // with it.
    QWidget* coluna = layout->parentWidget();
    auto* pares = new QGridLayout;
    pares->setHorizontalSpacing(12);
    pares->setVerticalSpacing(10);
    pares->setColumnStretch(1, 1);
    int linha = 0;
    // Adds one row and returns its value label; `linha` is captured by reference, so the order of
    // the calls below is the order on the page.
    auto par = [&](const QString& legenda, const QString& nome) {
        QLabel* caption = Controls::label(legenda, Style::Role::Text, 14, coluna, QFont::DemiBold);
        QLabel* valor = Controls::label(QString(), Style::Role::Text, 16, coluna);
        valor->setObjectName(nome);
        valor->setWordWrap(true);
        caption->setAlignment(Qt::AlignLeading | Qt::AlignTop);
        valor->setAlignment(Qt::AlignLeading | Qt::AlignTop);
        // The caption labels its value for a screen reader.
        caption->setBuddy(valor);
        pares->addWidget(caption, linha, 0, Qt::AlignLeading | Qt::AlignTop);
        pares->addWidget(valor, linha, 1, Qt::AlignTop);
        ++linha;
        return valor;
    };
    lbCpfCnpjParceiro = par(QStringLiteral("CPF / CNPJ"), QStringLiteral("lbCpfCnpjParceiro"));
    lbParceiro = par(QStringLiteral("Parceiro"), QStringLiteral("lbParceiro"));
    lbPercent = par(QStringLiteral("Desconto"), QStringLiteral("lbPercent"));
    lbValor = par(QStringLiteral("Valor Máximo"), QStringLiteral("lbValor"));
    lbLogradouro = par(QStringLiteral("Endereço"), QStringLiteral("lbLogradouro"));
    lbBairroParceiro = par(QStringLiteral("Bairro"), QStringLiteral("lbBairroParceiro"));
    lbLocalidade = par(QStringLiteral("Cidade"), QStringLiteral("lbLocalidade"));
    lbUF = par(QStringLiteral("UF"), QStringLiteral("lbUF"));
    layout->addLayout(pares);

    lbMais = Controls::label(QStringLiteral("Mais..."), Style::Role::Highlight, 16, coluna, QFont::DemiBold);
    lbMais->setObjectName(QStringLiteral("lbMais"));
    // A QLabel has no clicked signal, so a filter on it supplies one.
    cliqueMais = new ClickFilter(lbMais);
    layout->addWidget(lbMais, 0, Qt::AlignLeading);
    layout->addStretch(1);
}
