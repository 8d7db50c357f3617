/*
 * Builds the window that offers an update and keeps its two layers at the window's size. The panel
 * holds the picture, texts and button; the progress overlay lies above it. The controls and
 * opacity effects are public so that the window's owner can animate them and connect the button.
 */
#include "tfrm_update_offer.h"

#include "ui/services/tfrm_update_progress.h"
#include "ui/shell/accessible_roles.h"
#include "ui/shell/controls.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

constexpr QSize pictureSize(160, 160);
constexpr QSize arrowSize(48, 56);

// The widget owns its effect, and Qt allows one per widget: setting another deletes this one. A
// new effect starts at opacity 0.7, so a fully opaque control needs its value set.
QGraphicsOpacityEffect* opacityOf(QWidget* widget)
{
    auto* effect = new QGraphicsOpacityEffect(widget);
    widget->setGraphicsEffect(effect);
    return effect;
}

} // namespace

UpdateOffer::UpdateOffer()
{
    setObjectName(QStringLiteral("TfrmUpdate"));
    setWindowTitle(QStringLiteral("Zumlet TV"));
    AccessibleRoles::window(this);
    resize(364, 565);

    // The panel is in no layout of the window, which would otherwise pull it back whenever an
    // animation moves it.
    rect_update = new QFrame(this);
    rect_update->setObjectName(QStringLiteral("rect_update"));
    Style::setRole(rect_update, Style::Role::UpdatePanel);

    auto* picture = new QLabel(rect_update);
    picture->setObjectName(QStringLiteral("imgDownload"));
    picture->setFixedSize(pictureSize);
    picture->setPixmap(Style::picture(QStringLiteral(":/zumlet/atualizacao.svg"), pictureSize));
    img_seta = new QLabel(picture);
    img_seta->setObjectName(QStringLiteral("img_seta"));
    img_seta->setFixedSize(arrowSize);
    img_seta->setPixmap(Style::picture(QStringLiteral(":/zumlet/seta.svg"), arrowSize));
    // Centred on the picture's top edge: (160 - 48) / 2 = 56. Being outside a layout, the arrow
    // can be moved too.
    img_seta->move((pictureSize.width() - arrowSize.width()) / 2, 0);

    lbl_titulo = Controls::label(QStringLiteral("Nova versão disponível"), Style::Role::UpdateText, 20, rect_update,
                                 QFont::Bold);
    lbl_titulo->setObjectName(QStringLiteral("lbl_titulo"));
    lbl_texto =
        Controls::label(QStringLiteral("Clique no botão abaixo para receber a nova atualização para seu aplicativo."),
                        Style::Role::UpdateText, 14, rect_update);
    lbl_texto->setObjectName(QStringLiteral("lbl_texto"));
    lbl_texto->setWordWrap(true);

    rect_botao = new QFrame(rect_update);
    rect_botao->setObjectName(QStringLiteral("rect_botao"));
    rect_botao->setFixedHeight(56);
    Style::setRole(rect_botao, Style::Role::UpdateBar);
    btn_update = Controls::button(QStringLiteral("btn_update"), QStringLiteral("Atualizar agora"),
                                  Style::Role::UpdateButton, 18, rect_botao);
    btn_update->setFont(Style::font(18, QFont::Bold));
    auto* bar = new QHBoxLayout(rect_botao);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(btn_update);
    // A button's vertical policy is fixed by default; expanding makes the whole 56-pixel bar
    // clickable.
    btn_update->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* layout = new QVBoxLayout(rect_update);
    layout->setContentsMargins(0, 60, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(lbl_titulo);
    auto* text = new QHBoxLayout;
    text->setContentsMargins(32, 0, 32, 0);
    text->addWidget(lbl_texto);
    layout->addLayout(text);
    layout->addStretch(1);
    layout->addWidget(rect_botao);

    opacidadeSeta = opacityOf(img_seta);
    opacidadeTitulo = opacityOf(lbl_titulo);
    opacidadeTexto = opacityOf(lbl_texto);
    opacidadeBotao = opacityOf(rect_botao);
    // Created after the panel, so it is stacked above it.
    progresso = new UpdateProgress(this);
}

void UpdateOffer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the size changes here; setting the whole geometry would break a running animation of
    // the panel's position. The overlay, which stays put, gets the full rectangle.
    rect_update->resize(event->size());
    progresso->setGeometry(rect());
}
