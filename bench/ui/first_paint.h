#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>

// Notes the moment, on the clock given, of the first paint of one widget after it was made or
// armed again. A child of the widget.
class PrimeiraPintura : public QObject
{
public:
    PrimeiraPintura(QWidget* w, const QElapsedTimer& relogio) : QObject(w), m_relogio(relogio)
    {
        w->installEventFilter(this);
    }
    void arma() { quando = -1; }
    qint64 quando = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && quando < 0)
            quando = m_relogio.nsecsElapsed();
        return false;
    }

private:
    const QElapsedTimer& m_relogio;
};
