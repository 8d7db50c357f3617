#include "click_filter.h"

#include <QMouseEvent>
#include <QWidget>

ClickFilter::ClickFilter(QWidget* widget) : QObject(widget), m_widget(widget)
{
    widget->installEventFilter(this);
    widget->setCursor(Qt::PointingHandCursor);
}

bool ClickFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget || !m_widget->isEnabled())
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_pressed = mouse->button() == Qt::LeftButton;
        return m_pressed;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_pressed || mouse->button() != Qt::LeftButton)
            return false;
        m_pressed = false;
        if (m_widget->rect().contains(mouse->position().toPoint()))
            emit clicked();
        return true;
    }
    return false;
}
