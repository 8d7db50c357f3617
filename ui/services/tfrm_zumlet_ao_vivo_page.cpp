/*
 * Builds the two layers of the live broadcast window, a web view and an error notice, in the same
 * place. It only creates and arranges them: TfrmZumletAoVivo loads the page, chooses which layer
 * is visible and connects the "X".
 */
#include "tfrm_zumlet_ao_vivo_page.h"

#include "ui/services/web_view.h"
#include "ui/shell/click_filter.h"
#include "ui/shell/controls.h"
#include "ui/shell/style.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

LiveBroadcastPage::LiveBroadcastPage(WebViewFactory& webViews, QWidget* parent) : QWidget(parent)
{
    // The view's widget becomes a child of this page and is freed with it.
    WebBrowser1 = webViews.create(this);
    WebBrowser1->widget()->setObjectName(QStringLiteral("WebBrowser1"));

    LayErro = new QFrame(this);
    LayErro->setObjectName(QStringLiteral("LayErro"));
    Style::setRole(LayErro, Style::Role::Page);
    Label21 = Controls::label(QStringLiteral("X"), Style::Role::Text, 20, LayErro);
    Label21->setObjectName(QStringLiteral("Label21"));
    Label21->setAccessibleName(QStringLiteral("Fechar"));
    cliqueLabel21 = new ClickFilter(Label21);
    auto* icone = new QLabel(LayErro);
    icone->setObjectName(QStringLiteral("imgErro"));
    icone->setPixmap(Style::picture(QStringLiteral(":/zumlet/menu/ao_vivo.svg"), QSize(64, 64), Style::navy()));
    auto* desculpe = Controls::label(QStringLiteral("Desculpe !"), Style::Role::Text, 24, LayErro);
    auto* aviso = Controls::label(QStringLiteral("Transmissão ainda não disponível !"), Style::Role::Text, 24, LayErro);
    auto* erroLayout = new QVBoxLayout(LayErro);
    erroLayout->setContentsMargins(8, 8, 12, 8);
    erroLayout->addWidget(Label21, 0, Qt::AlignRight | Qt::AlignTop);
    // Together with the stretch at the end, this centres the notice in the height below the "X".
    erroLayout->addStretch(1);
    erroLayout->addWidget(desculpe, 0, Qt::AlignHCenter);
    erroLayout->addWidget(icone, 0, Qt::AlignHCenter);
    erroLayout->addWidget(aviso, 0, Qt::AlignHCenter);
    erroLayout->addStretch(1);
    // Without this the layer would appear along with the page and cover the broadcast.
    LayErro->setVisible(false);

    // Both fill the window; the error layer lies on top when shown.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WebBrowser1->widget(), 0, 0);
    // A grid cell may hold several widgets. Siblings stack in the order they were created, so the
    // layer must be created after the web view to lie over it.
    layout->addWidget(LayErro, 0, 0);
}
