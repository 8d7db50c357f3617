#pragma once

#include <QObject>

class QWidget;

// Makes any widget act like a button: a left-button press and release inside the enabled
// widget, or Enter, Return or Space while it has the keyboard focus, emits clicked(). With keys
// the widget is reached by Tab, a label gets its text (or its tool tip) as its accessible name,
// and assistive tools see a push button whose press action emits clicked(). The filter is a
// child of the widget and lives as long as it.
class ClickFilter : public QObject
{
    Q_OBJECT
public:
    enum Trigger { Mouse = 0x1, Keys = 0x2 };
    Q_DECLARE_FLAGS(Triggers, Trigger)

    explicit ClickFilter(QWidget* widget, Triggers triggers = Triggers(Mouse | Keys));

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mouse(QEvent* event);
    bool key(QEvent* event);

    QWidget* m_widget;
    Triggers m_triggers;
    bool m_pressed = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ClickFilter::Triggers)
