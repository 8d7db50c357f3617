/*
 * Shows a start window whose logo grows while an indicator runs, then opens the main window and
 * closes itself. The constructor prepares everything at final size, the first show starts the
 * growth and the timer, and the timer's end calls the function given to the constructor. The
 * animation and the timer run independently, so the logo stops growing early if the wait is
 * shorter than the animation.
 */
#include "tfrm_splash.h"

#include "ui/shell/activity_indicator.h"
#include "ui/shell/style.h"

#include <QLabel>
#include <QScreen>
#include <QShowEvent>

namespace {
constexpr int alturaImagem = 440;
constexpr int larguraInicial = 20;
constexpr int larguraFinal = 280;
} // namespace

TFrmSplash::TFrmSplash(std::function<QWidget*()> abreJanelaPrincipal)
    : m_abreJanelaPrincipal(std::move(abreJanelaPrincipal)), m_image1(new QLabel(this)),
      m_aniIndicator1(new ActivityIndicator(this))
{
    setObjectName(QStringLiteral("TFrmSplash"));
    setWindowTitle(QStringLiteral("Zumlet TV"));
    // Closing deletes the object, so it must be created with new and not be used after it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Style::beige());
    setPalette(palette);
    resize(393, 600);

    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setAlignment(Qt::AlignCenter);
    m_logo = Style::picture(QStringLiteral(":/zumlet/logo.svg"), QSize(larguraFinal, larguraFinal));
    m_aniIndicator1->setObjectName(QStringLiteral("AniIndicator1"));
    m_aniIndicator1->setTint(Style::navy());
    m_aniIndicator1->resize(250, 56);

    // The parent makes the timer findable by name. It is not deleted twice: as a member it is
    // destroyed before the base class deletes its children, and leaves the parent's list then.
    m_timer1.setParent(this);
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setSingleShot(true);
    m_timer1.setInterval(3000); // the designed interval; FormShow sets the real one
    connect(&m_timer1, &QTimer::timeout, this, &TFrmSplash::Timer1Timer);

    m_crescimento.setDuration(1000);
    m_crescimento.setEasingCurve(QEasingCurve::Linear);
    m_crescimento.setStartValue(larguraInicial);
    m_crescimento.setEndValue(larguraFinal);
    connect(&m_crescimento, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { posicionaImagem(v.toInt()); });
    // Needs the logo loaded and the indicator sized, as both are used for the placing.
    FormCreate();
}

void TFrmSplash::FormCreate()
{
    posicionaImagem(larguraFinal);
}

// Centres a picture area of the given width and constant height, so only the logo grows and the
// indicator keeps its place.
void TFrmSplash::posicionaImagem(int largura)
{
    const QRect area(0, 0, largura, alturaImagem);
    m_image1->setGeometry(area.translated(rect().center() - area.center()));
    const int lado = std::min(largura, larguraFinal);
    m_image1->setPixmap(m_logo.scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The indicator lies on the bottom edge of the picture area.
    const QRect image = m_image1->geometry();
    // In a 600 pixel high window the area runs from y 80 to 519, which puts the 56 pixel high
    // indicator at y 463.
    m_aniIndicator1->move(image.center().x() - m_aniIndicator1->width() / 2,
                          image.bottom() - m_aniIndicator1->height());
}

void TFrmSplash::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Passes the current width on, so a resize during the growth centres the logo without changing
    // its size.
    posicionaImagem(m_image1->width());
}

void TFrmSplash::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimised window,
    // and must not restart the sequence.
    if (!event->spontaneous())
        FormShow();
}

void TFrmSplash::FormShow()
{
    if (QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    m_aniIndicator1->setAtivo(true);
    posicionaImagem(larguraInicial);
    m_crescimento.start();
    m_timer1.setInterval(esperaMs);
    m_timer1.start();
}

// The function must return a window, as the pointer is used unchecked. That window is shown before
// this one closes, because Qt by default ends the program when the last visible window closes. The
// signal also goes out before `close`, while this object is still in place.
void TFrmSplash::Timer1Timer()
{
    m_timer1.stop();
    QWidget* principal = m_abreJanelaPrincipal();
    principal->show();
    principal->activateWindow();
    m_aniIndicator1->setAtivo(false);
    emit entregue(principal);
    close();
}
