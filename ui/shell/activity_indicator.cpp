/*
 * Draws a ring of ten dots in which the solid dot moves one place every 80 ms and the others fade
 * behind it. The timer itself is the on/off state: setAtivo starts or stops it, each tick advances
 * the step in avanca and asks for a repaint, and paintEvent derives the whole picture from the
 * step, the tint and the widget's size.
 */
#include "activity_indicator.h"

#include "ui/shell/style.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr int pontos = 10;
constexpr int intervaloMs = 80;
} // namespace

ActivityIndicator::ActivityIndicator(QWidget* parent) : QWidget(parent), m_tint(Style::navy())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(intervaloMs);
    connect(&m_timer, &QTimer::timeout, this, &ActivityIndicator::avanca);
    setAtivo(false);
}

void ActivityIndicator::setTint(const QColor& tint)
{
    m_tint = tint;
    update();
}

void ActivityIndicator::setAtivo(bool on)
{
    setEnabled(on);
    setVisible(on);
    if (on)
        m_timer.start();
    else
        m_timer.stop();
}

void ActivityIndicator::avanca()
{
    m_passo = (m_passo + 1) % pontos;
    update();
}

void ActivityIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double side = std::min(width(), height());
    const double dot = side / 7.0;
    // With a side of 70, a dot is 10 wide and the ring radius 25, so the dots end 5 pixels inside
    // the edge.
    const double radius = side / 2.0 - dot;
    const QPointF centre = QRectF(rect()).center();
    for (int i = 0; i < pontos; ++i) {
        // The dot at the current step is solid; the ones behind it fade out.
        const int age = (m_passo - i + pontos) % pontos;
        QColor c = m_tint;
        // At step 2, dot 2 has alpha 1.0, dot 1 has 0.9 and dot 3, the oldest, has 0.1.
        c.setAlphaF(1.0 - age / double(pontos));
        painter.setBrush(c);
        // The quarter turn taken off puts dot 0 at the top; y grows downwards, so the ring turns
        // clockwise.
        const double angle = 2.0 * M_PI * i / pontos - M_PI / 2.0;
        const QPointF at(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        painter.drawEllipse(at, dot / 2.0, dot / 2.0);
    }
}
