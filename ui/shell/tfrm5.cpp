/*
 * Owns the three overlay pages and shows or hides them through the page area, which only borrows
 * them while they are visible. The constructor connects their buttons to the handlers here:
 * leaving closes the main window after a delay, and the payment notice copies its e-mail address
 * and opens the payment page.
 */
#include "tfrm5.h"

#include "platform/settings_file.h"
#include "platform/shell_open.h"
#include "ui/shell/activity_indicator.h"
#include "ui/shell/page_area.h"
#include "ui/shell/platform_services.h"
#include "ui/shell/tfrm5_exit_confirmation.h"
#include "ui/shell/tfrm5_payment_notice.h"
#include "ui/shell/tfrm5_wait_overlay.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

Tfrm5::Tfrm5(const ScreenContext& context)
    : m_context(context), m_layAguarde(std::make_unique<WaitOverlay>()),
      m_laySair(std::make_unique<ExitConfirmation>()), m_layAtencao(std::make_unique<PaymentNotice>())
{
    connect(m_laySair->btSim, &QPushButton::clicked, this, &Tfrm5::btSimClick);
    connect(m_laySair->btNao, &QPushButton::clicked, this, &Tfrm5::btNaoClick);
    connect(m_layAtencao->btOk, &QPushButton::clicked, this, &Tfrm5::btOkClick);
    connect(m_layAtencao->SpeedButton2, &QPushButton::clicked, this, &Tfrm5::SpeedButton2Click);
}

// Defined here because the unique_ptr members need the complete page classes, which the header
// only declares.
Tfrm5::~Tfrm5() = default;

QWidget* Tfrm5::LayAguarde() const
{
    return m_layAguarde.get();
}
QWidget* Tfrm5::LaySair() const
{
    return m_laySair.get();
}
QWidget* Tfrm5::LayAtencao() const
{
    return m_layAtencao.get();
}

void Tfrm5::ShowAguarde()
{
    m_layAguarde->AniIndicator1->setAtivo(true);
    m_context.pages.ShowLayoutEfeito(m_layAguarde.get(), PageArea::wholeArea);
}

void Tfrm5::HideAguarde()
{
    m_layAguarde->AniIndicator1->setAtivo(false);
    // Removed without the slide, since runBehindOverlay calls `apply` right afterwards and what
    // that shows should not share the area with a departing overlay.
    m_context.pages.HideLayoutEfeito(m_layAguarde.get(), false);
}

void Tfrm5::MostraSair()
{
    m_context.pages.ShowLayoutEfeito(m_laySair.get(), PageArea::wholeArea);
}

void Tfrm5::MostraAtencao(const QString& email)
{
    // The label also stores the address: btOkClick copies its text from here.
    m_layAtencao->lbEmail->setText(email);
    m_context.pages.ShowLayoutEfeito(m_layAtencao.get(), PageArea::belowMenuBar);
}

void Tfrm5::btSimClick()
{
    m_context.pages.HideLayoutEfeito(m_laySair.get(), true);
    // 500 ms outlasts the page area's 400 ms removal delay. With the main window as context, the
    // call is dropped if the window is destroyed first.
    QTimer::singleShot(atrasoSaidaMs, &m_context.mainWindow, &QWidget::close);
}

void Tfrm5::btNaoClick()
{
    m_context.pages.HideLayoutEfeito(m_laySair.get(), true);
}

void Tfrm5::btOkClick()
{
    // Without a clipboard the payment page opens all the same.
    m_context.platform.copyText(m_layAtencao->lbEmail->text());
    // The notice stays open whether or not this succeeds; only SpeedButton2Click hides it.
    if (!AbreNoSistema(m_context.settings.paymentUrl))
        m_context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("Não foi possível abrir a página de pagamento."));
}

void Tfrm5::SpeedButton2Click()
{
    m_context.pages.HideLayoutEfeito(m_layAtencao.get(), false);
}
