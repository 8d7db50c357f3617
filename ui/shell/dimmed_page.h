#pragma once

#include <QWidget>

class QFrame;

// A page that dims everything below it (black at 50 %) and takes every click, with a white
// box of a fixed size in its centre (corner radius 10, drop shadow) that holds its controls.
class DimmedPage : public QWidget
{
    Q_OBJECT
public:
    DimmedPage(const QString& name, const QSize& boxSize);

    QFrame* caixa() const { return m_caixa; }
    // While set, the page also keeps the keyboard from the pages below it, and assistive tools
    // see an alert (named by its accessible name).
    void setBloqueiaTeclado(bool on);
    // How dark the layer is, from 0 (clear) to 1 (black); 0.5 unless set.
    void setDimming(qreal opacity);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QFrame* m_caixa;
    bool m_bloqueiaTeclado = false;
    qreal m_dimming = 0.5;
};
