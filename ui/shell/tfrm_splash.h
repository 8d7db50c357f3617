#pragma once

#include <QPixmap>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

class ActivityIndicator;
class QLabel;

// The splash window: the logo grows from a thin strip for 1 s; 2000 ms after the window is
// shown it hands over to the main window and closes (it is released on close).
class TFrmSplash : public QWidget
{
    Q_OBJECT
public:
    static constexpr int esperaMs = 2000;

    // `abreJanelaPrincipal` gives the main window, making it on its first call.
    explicit TFrmSplash(std::function<QWidget*()> abreJanelaPrincipal);

signals:
    // After the main window was shown, just before the splash closes.
    void entregue(QWidget* janelaPrincipal);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void posicionaImagem(int largura);

    std::function<QWidget*()> m_abreJanelaPrincipal;
    QLabel* m_image1;
    ActivityIndicator* m_aniIndicator1;
    QTimer m_timer1;
    QVariantAnimation m_crescimento;
    QPixmap m_logo;
};
