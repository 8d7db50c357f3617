/*
 * Turns the raw mouse and key events of one widget into clicked(). The constructor puts the filter
 * on the widget and sets up its cursor, focus and accessible name for the chosen triggers. After
 * that eventFilter() offers each event to mouse() and then to key(); a true result keeps the event
 * from the widget itself.
 */
#include "click_filter.h"

#include "ui/shell/accessible_roles.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

ClickFilter::ClickFilter(QWidget* widget, Triggers triggers) : QObject(widget), m_widget(widget), m_triggers(triggers)
{
    widget->installEventFilter(this);
    if (triggers & Mouse)
        widget->setCursor(Qt::PointingHandCursor);
    if (triggers & Keys) {
        // Tab only: a click must not pull the focus away from the entry being typed in.
        widget->setFocusPolicy(Qt::TabFocus);
        widget->setProperty("clickable", true);
        // A name set before the filter is made wins; otherwise the text is copied once and does
        // not follow later changes.
        if (widget->accessibleName().isEmpty()) {
            const auto* label = qobject_cast<QLabel*>(widget);
            widget->setAccessibleName(label && !label->text().isEmpty() ? label->text() : widget->toolTip());
        }
        // A screen reader sees a push button that its user can press through it.
        AccessibleRoles::pushButton(widget, [this] { emit clicked(); });
    }
}

bool ClickFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget || !m_widget->isEnabled())
        return false;
    if (m_triggers & Mouse && mouse(event))
        return true;
    return m_triggers & Keys && key(event);
}

bool ClickFilter::mouse(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // Another button pressed in between clears the flag, so the left release that follows
        // emits nothing.
        m_pressed = press->button() == Qt::LeftButton;
        return m_pressed;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (!m_pressed || release->button() != Qt::LeftButton)
            return false;
        m_pressed = false;
        // A release outside the widget cancels the click but is still consumed, like its press.
        if (m_widget->rect().contains(release->position().toPoint()))
            emit clicked();
        return true;
    }
    return false;
}

bool ClickFilter::key(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* press = static_cast<QKeyEvent*>(event);
    const bool activates =
        press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter || press->key() == Qt::Key_Space;
    // Enter on the keypad carries KeypadModifier, so that one is ignored; Ctrl+Enter passes
    // through.
    if (!activates || (press->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // A held key emits once; its repeats are swallowed.
    if (!press->isAutoRepeat())
        emit clicked();
    return true;
}
