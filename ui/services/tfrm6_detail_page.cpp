#include "tfrm6_detail_page.h"

#include "ui/shell/controls.h"
#include "ui/shell/style.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

StatementDetailPage::StatementDetailPage()
    : TitledPage({QStringLiteral("LayDetalhe"), QStringLiteral("ToolBarDetalhe"), QStringLiteral("SpeedButton3"),
                  QStringLiteral("lbTituloView")},
                 QString())
{
    resize(550, 540);

    // The greeting bar lies above the bar with "Voltar" and the title.
    auto* saudacao = new QFrame(this);
    saudacao->setObjectName(QStringLiteral("ToolBarSaudacao"));
    saudacao->setFixedHeight(Style::topBarHeight);
    Style::setRole(saudacao, Style::Role::TopBar);
    auto* logo = new QLabel(saudacao);
    logo->setObjectName(QStringLiteral("imgLogoDetalhe"));
    logo->setPixmap(Style::picture(QStringLiteral(":/zumlet/emblema.svg"), QSize(34, 34)));
    MyTitle = Controls::label(QString(), Style::Role::BarTitle, 18, saudacao, QFont::DemiBold);
    MyTitle->setObjectName(QStringLiteral("MyTitle"));
    MyTitle->setAlignment(Qt::AlignCenter);
    auto* saudacaoLayout = new QHBoxLayout(saudacao);
    saudacaoLayout->setContentsMargins(8, 0, 8, 0);
    saudacaoLayout->addWidget(logo);
    saudacaoLayout->addWidget(MyTitle, 1);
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
    ListView1->setUniformItemSizes(true);
    ListView1->setFrameShape(QFrame::NoFrame);
    Style::setRole(ListView1, Style::Role::Page);

    Memo1 = new QPlainTextEdit(conteudo);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFont(Style::fixedFont(14));
    Style::setRole(Memo1, Style::Role::TextBox);

    // The text box lies over the list in the same cell.
    auto* sobrepostos = new QGridLayout(conteudo);
    sobrepostos->setContentsMargins(6, 6, 6, 6);
    sobrepostos->addWidget(ListView1, 0, 0);
    sobrepostos->addWidget(Memo1, 0, 0);
    Memo1->raise();

    static_cast<QVBoxLayout*>(layout())->insertWidget(0, saudacao);
    body()->addWidget(conteudo, 1);
}
