/*
 * Runs the live broadcast window around a web view. Showing it loads the embed page and starts the
 * timer that counts accesses; the end of a load leads either to the script that disables the
 * context menu or to the error layer. Each count runs on a worker, and a result that is not
 * accepted closes the window with a message. Closing stops both timers and the view, and sets
 * m_fechada so that a late result is ignored.
 */
#include "tfrm_zumlet_ao_vivo.h"

#include "exchange/access_count_transaction.h"
#include "platform/settings_file.h"
#include "platform/shell_open.h"
#include "session/sessao.h"
#include "ui/services/broadcast_destinations.h"
#include "ui/services/tfrm_zumlet_ao_vivo_page.h"
#include "ui/services/web_view.h"
#include "ui/shell/click_filter.h"
#include "ui/shell/worker.h"

#include <QCloseEvent>
#include <QFrame>
#include <QShowEvent>
#include <QSslCertificate>
#include <QVBoxLayout>

namespace {

// The listener belongs to the loaded document and is lost with it, so the script has to run again
// after each load.
const QString scriptSemMenu =
    QStringLiteral("document.addEventListener(\"contextmenu\", function(e){ e.preventDefault();}, false);");

} // namespace

TfrmZumletAoVivo::TfrmZumletAoVivo(const ScreenContext& context, WebViewFactory& webViews)
    : QWidget(&context.mainWindow, Qt::Window), m_context(context), m_pagina(new LiveBroadcastPage(webViews, this))
{
    setObjectName(QStringLiteral("TfrmZumletAoVivo"));
    setWindowTitle(QStringLiteral("Zumlet ao Vivo"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(565, 327);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pagina);

    // The embed page's certificate is accepted when it is one of the configured stream CAs.
    if (!context.settings.streamCaFile.isEmpty())
        m_pagina->WebBrowser1->setAcceptedCertificates(QSslCertificate::fromPath(context.settings.streamCaFile));
    m_pagina->WebBrowser1->setLoadFinished([this](bool ok) { WebBrowser1DidFinishLoad(ok); });
    // The view has no address bar: it stays with the provider, and a link elsewhere opens in
    // the system's browser, which shows where it goes.
    const BroadcastDestinations destinos(QUrl(context.settings.streamEmbedUrl), context.settings.streamAllowedHosts);
    // The rule keeps its own copy of destinos, since the local one ends with the constructor.
    m_pagina->WebBrowser1->setNavigationRule([destinos](const QUrl& url) { return destinos.allows(url); },
                                             [](const QUrl& url) { AbreNoSistema(url.toString()); });

    m_timer1.setInterval(intervaloDisableRcMs);
    m_timer1.setSingleShot(true);
    m_timerNumeroAcessos.setInterval(intervaloNumeroAcessosMs);
    connect(&m_timer1, &QTimer::timeout, this, &TfrmZumletAoVivo::Timer1Timer);
    connect(&m_timerNumeroAcessos, &QTimer::timeout, this, &TfrmZumletAoVivo::TimerNumeroAcessosTimer);
    connect(m_pagina->cliqueLabel21, &ClickFilter::clicked, this, &TfrmZumletAoVivo::Label21Click);
}

void TfrmZumletAoVivo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. Acting on them would reload the broadcast and restart the counting interval.
    if (!event->spontaneous())
        FormShow();
}

void TfrmZumletAoVivo::FormShow()
{
    // Undoes what a failed load left: the error layer shown and the view hidden.
    m_pagina->LayErro->setVisible(false);
    m_pagina->WebBrowser1->widget()->setVisible(true);
    m_pagina->WebBrowser1->load(QUrl(m_context.settings.streamEmbedUrl));
    // The timer waits a full interval first, so the first access is counted 4 minutes after the
    // window opens.
    m_timerNumeroAcessos.start();
}

void TfrmZumletAoVivo::WebBrowser1DidFinishLoad(bool ok)
{
    if (!ok) {
        WebBrowser1DidFailLoadWithError();
        return;
    }
    // Starting a running timer restarts its delay: with loads ending at 0 and 100 ms, the script
    // runs once, at 400 ms.
    m_timer1.start();
}

void TfrmZumletAoVivo::WebBrowser1DidFailLoadWithError()
{
    m_pagina->LayErro->setVisible(true);
    m_pagina->WebBrowser1->widget()->setVisible(false);
}

void TfrmZumletAoVivo::Timer1Timer()
{
    m_timer1.stop();
    DisableRC();
}

void TfrmZumletAoVivo::DisableRC()
{
    m_pagina->WebBrowser1->runScript(scriptSemMenu, {});
}

void TfrmZumletAoVivo::TimerNumeroAcessosTimer()
{
    BackOfficeLink& link = m_context.IdFtpX;
    // The session is read here, on the user-interface thread, and the worker gets copies of both
    // values; only the link is shared with it.
    const QString documento = m_context.session.Amigo.CpfCnpj();
    const QString maquina = m_context.session.IdMaquinaSessao;
    RodaEmSegundoPlano(
        m_context.workers, this, [&link, documento, maquina] { return ContaAcesso(link, documento, maquina); },
        [this](const ResultadoTroca& result) { ContaAcessoTerminou(result); });
}

void TfrmZumletAoVivo::ContaAcessoTerminou(const ResultadoTroca& result)
{
    // A count that ends after the window closed changes nothing.
    if (m_fechada || result.estado == ResultadoTroca::Estado::Aceita)
        return;
    m_timerNumeroAcessos.stop();
    // With WA_DeleteOnClose the object is deleted later, from the event loop, so m_context can
    // still be used for the message below.
    close();
    m_context.Mensagem(QStringLiteral("Ops!"),
                       result.mensagem.isEmpty() ? QStringLiteral("Algo deu errado, tente mais tarde...")
                                                 : result.mensagem);
}

void TfrmZumletAoVivo::Label21Click()
{
    close();
}

void TfrmZumletAoVivo::closeEvent(QCloseEvent* event)
{
    // Every close() passes through here, whether it comes from the "X", the window's own control
    // or a refused count.
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmZumletAoVivo::FormClose()
{
    // A count already handed to the worker is not cancelled; this flag makes its result be
    // dropped.
    m_fechada = true;
    m_timerNumeroAcessos.stop();
    m_timer1.stop();
    m_pagina->WebBrowser1->stop();
}
