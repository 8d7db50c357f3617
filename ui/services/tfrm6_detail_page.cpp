/*
 * Builds the statement details page and keeps its text readable at varying widths. The constructor
 * stacks a greeting bar, the title bar and one cell shared by a list and a read-only text box,
 * then watches the text box through an event filter. When that box is resized, shown or given
 * another font, the filter calls the size search, which measures a sample ledger row against the
 * box and sets the chosen size on both views. The text lines themselves are put in from outside,
 * through the public widgets.
 */
#include "tfrm6_detail_page.h"

#include "exchange/statement_detail_line.h"
#include "ui/shell/controls.h"
#include "ui/shell/style.h"

#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The sizes the statement's font may take as the page's width changes.
constexpr int tamanhoMaximo = 16;
// The search stops here even if the row is still too wide; the rest is then reached by scrolling,
// since wrapping is off.
constexpr int tamanhoMinimo = 8;

} // namespace

StatementDetailPage::StatementDetailPage()
    : TitledPage({QStringLiteral("LayDetalhe"), QStringLiteral("ToolBarDetalhe"), QStringLiteral("SpeedButton3"),
                  QStringLiteral("lbTituloView")},
                 QString())
{
    resize(550, 540);

    // The greeting bar lies above the bar with "Voltar" and the title.
    auto* saudacao = new QFrame(this);
    // Kept as a member so that mostraSaudacao can hide the whole bar, with the logo and greeting
    // inside it.
    m_saudacao = saudacao;
    saudacao->setObjectName(QStringLiteral("ToolBarSaudacao"));
    saudacao->setFixedHeight(Style::topBarHeight);
    Style::setRole(saudacao, Style::Role::TopBar);
    auto* logo = new QLabel(saudacao);
    logo->setObjectName(QStringLiteral("imgLogoDetalhe"));
    logo->setPixmap(Style::picture(QStringLiteral(":/zumlet/emblema.svg"), QSize(34, 34)));
    MyTitle = Controls::elidedLabel(QString(), Style::Role::BarTitle, 18, saudacao, QFont::DemiBold);
    MyTitle->setObjectName(QStringLiteral("MyTitle"));
    MyTitle->setAlignment(Qt::AlignCenter);
    auto* saudacaoLayout = new QHBoxLayout(saudacao);
    saudacaoLayout->setContentsMargins(8, 0, 8, 0);
    saudacaoLayout->addWidget(logo);
    saudacaoLayout->addWidget(MyTitle, 1);
    // Balances the 34-pixel logo on the left, so that the centred greeting sits near the middle of
    // the bar.
    saudacaoLayout->addSpacing(34);

    auto* conteudo = new QWidget(this);
    Style::setRole(conteudo, Style::Role::Page);
    ImageView = new QLabel(conteudo);
    ImageView->setObjectName(QStringLiteral("ImageView"));
    ImageView->setVisible(false);

    // Long lines scroll sideways instead of wrapping: every item is wider than the page.
    ListView1 = new QListWidget(conteudo);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setFont(Style::fixedFont(16, QFont::Bold));
    ListView1->setSelectionMode(QAbstractItemView::NoSelection);
    ListView1->setFocusPolicy(Qt::NoFocus);
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListView1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The list may take the size of one item for the rest, so items must not differ in size.
    ListView1->setUniformItemSizes(true);
    ListView1->setFrameShape(QFrame::NoFrame);
    Style::setRole(ListView1, Style::Role::Page);

    Memo1 = new QPlainTextEdit(conteudo);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // ajustaFonte measures the width inside the frame, where a vertical scroll bar would take a
    // share; without one, that width is all for text.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setFrameShape(QFrame::NoFrame);
    Style::setRole(Memo1, Style::Role::TextBox);
    Memo1->installEventFilter(this);

    // The text box lies over the list in the same cell.
    auto* sobrepostos = new QGridLayout(conteudo);
    sobrepostos->setContentsMargins(6, 6, 6, 6);
    sobrepostos->addWidget(ListView1, 0, 0);
    sobrepostos->addWidget(Memo1, 0, 0);
    Memo1->raise();

    // The unchecked cast needs TitledPage to keep a QVBoxLayout as its layout. Index 0 puts the
    // greeting above the title bar already in it.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, saudacao);
    body()->addWidget(conteudo, 1);
}

void StatementDetailPage::mostraSaudacao(bool mostra)
{
    m_saudacao->setVisible(mostra);
}

bool StatementDetailPage::eventFilter(QObject* watched, QEvent* event)
{
    // Reparenting the page polishes the box again, which gives it back the sheet's font.
    if (watched == Memo1
        && (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::FontChange))
        ajustaFonte();
    return TitledPage::eventFilter(watched, event);
}

void StatementDetailPage::ajustaFonte()
{
    // The widest line the back office writes: date, description and amount in their columns.
    const QString linha(StatementDetailLine::columns(QDate(2000, 1, 1), QString(), 0).size(), QLatin1Char('0'));
    // Takes off the document margin on both sides and 2 pixels to spare: 530 pixels with a margin
    // of 4 leave 530 - 8 - 2 = 520.
    const int largura = Memo1->contentsRect().width() - 2 * int(std::ceil(Memo1->document()->documentMargin())) - 2;
    int tamanho = tamanhoMaximo;
    while (tamanho > tamanhoMinimo && QFontMetrics(Style::fixedFont(tamanho)).horizontalAdvance(linha) > largura)
        --tamanho;
    // Ends the cycle: setFont below raises another FontChange, which comes back here through
    // eventFilter and finds the size already set. The test needs fonts sized in pixels, as
    // pixelSize() gives -1 for one sized in points.
    if (Memo1->font().pixelSize() == tamanho)
        return;
    Memo1->setFont(Style::fixedFont(tamanho));
    ListView1->setFont(Style::fixedFont(tamanho, QFont::Bold));
}
