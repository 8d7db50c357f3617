#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

// A circular activity indicator: a ring of dots turning while the indicator is on.
class ActivityIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit ActivityIndicator(QWidget* parent = nullptr);

    void setTint(const QColor& tint);
    // On: enabled, visible and turning. Off: disabled, invisible and still.
    void setAtivo(bool on);
    bool ativo() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void avanca();

    QTimer m_timer;
    QColor m_tint;
    int m_passo = 0;
};
