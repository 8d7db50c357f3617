#pragma once

#include <QObject>

class QWidget;

// Makes any widget clickable: a left-button press and release inside an enabled widget
// emits clicked(). The filter is a child of the widget and lives as long as it.
class ClickFilter : public QObject
{
    Q_OBJECT
public:
    explicit ClickFilter(QWidget* widget);

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget;
    bool m_pressed = false;
};
