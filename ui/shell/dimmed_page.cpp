/*
 * Paints a translucent black layer over the page's own area, with the box as a child widget above
 * it, so the box is not dimmed. One flag, m_bloqueiaTeclado, decides what happens to the keyboard:
 * keys and Tab either stop here or take Qt's usual path.
 */
#include "dimmed_page.h"

#include "ui/shell/accessible_roles.h"
#include "ui/shell/style.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

DimmedPage::DimmedPage(const QString& name, const QSize& boxSize) : m_caixa(new QFrame(this))
{
    setObjectName(name);
    // Without a background filled in by Qt, the pages below show through the layer.
    setAttribute(Qt::WA_NoSystemBackground);
    m_caixa->setObjectName(name + QStringLiteral("Caixa"));
    m_caixa->setFixedSize(boxSize);
    Style::setRole(m_caixa, Style::Role::WhiteBox);
    // Shadow: black, distance 3 towards 45 degrees, softness 0.3, opacity 0.6.
    auto* sombra = new QGraphicsDropShadowEffect(m_caixa);
    sombra->setColor(QColor(0, 0, 0, int(0.6 * 255)));
    // About 2.12 pixels right and 2.12 down; the alpha above is 153 of 255.
    sombra->setOffset(3 * std::cos(M_PI / 4), 3 * std::sin(M_PI / 4));
    sombra->setBlurRadius(0.3 * 30);
    m_caixa->setGraphicsEffect(sombra);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_caixa, 1, Qt::AlignCenter);
}

void DimmedPage::setBloqueiaTeclado(bool on)
{
    m_bloqueiaTeclado = on;
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    // It takes the focus and tells something while it is up: an alert.
    if (on)
        AccessibleRoles::alert(this);
}

void DimmedPage::setDimming(qreal opacity)
{
    m_dimming = opacity;
    update();
}

void DimmedPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor layer(Qt::black);
    layer.setAlphaF(float(m_dimming));
    painter.fillRect(rect(), layer);
}

void DimmedPage::keyPressEvent(QKeyEvent* event)
{
    // An accepted key does not travel on to the parent widget.
    if (m_bloqueiaTeclado)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// Qt passes Tab from a child up to its parents, so a blocked Tab also stays put inside the box.
bool DimmedPage::focusNextPrevChild(bool next)
{
    // Tab must not walk into the page below while the overlay is up.
    if (m_bloqueiaTeclado)
        return true;
    return QWidget::focusNextPrevChild(next);
}
