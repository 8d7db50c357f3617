#include "tfrm_zumlet_ao_vivo.h"

#include "exchange/access_count_transaction.h"
#include "platform/settings_file.h"
#include "session/sessao.h"
#include "ui/services/tfrm_zumlet_ao_vivo_page.h"
#include "ui/shell/click_filter.h"
#include "ui/shell/worker.h"

#include <QCloseEvent>
#include <QFrame>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

const QString scriptSemMenu =
    QStringLiteral("document.addEventListener(\"contextmenu\", function(e){ e.preventDefault();}, false);");

} // namespace

TfrmZumletAoVivo::TfrmZumletAoVivo(const ScreenContext& context)
    : QWidget(&context.mainWindow, Qt::Window), m_context(context), m_pagina(new LiveBroadcastPage(this)),
      m_perfil(new QWebEngineProfile(this)), m_webPage(new QWebEnginePage(m_perfil))
{
    setObjectName(QStringLiteral("TfrmZumletAoVivo"));
    setWindowTitle(QStringLiteral("Zumlet ao Vivo"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(565, 327);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pagina);

    // Page caching off: an off-the-record profile of this window only, without an HTTP cache.
    m_perfil->setHttpCacheType(QWebEngineProfile::NoCache);
    m_pagina->WebBrowser1->setPage(m_webPage);
    if (!context.settings.streamCaFile.isEmpty())
        m_certificadosAceitos = QSslCertificate::fromPath(context.settings.streamCaFile);

    m_timer1.setInterval(intervaloDisableRcMs);
    m_timer1.setSingleShot(true);
    m_timerNumeroAcessos.setInterval(intervaloNumeroAcessosMs);
    connect(m_webPage, &QWebEnginePage::loadFinished, this, &TfrmZumletAoVivo::WebBrowser1DidFinishLoad);
    connect(m_webPage, &QWebEnginePage::certificateError, this, &TfrmZumletAoVivo::certificadoRecusado);
    connect(&m_timer1, &QTimer::timeout, this, &TfrmZumletAoVivo::Timer1Timer);
    connect(&m_timerNumeroAcessos, &QTimer::timeout, this, &TfrmZumletAoVivo::TimerNumeroAcessosTimer);
    connect(m_pagina->cliqueLabel21, &ClickFilter::clicked, this, &TfrmZumletAoVivo::Label21Click);
}

TfrmZumletAoVivo::~TfrmZumletAoVivo()
{
    // The page goes before the profile it was made with.
    m_pagina->WebBrowser1->setPage(nullptr);
    delete m_webPage;
}

void TfrmZumletAoVivo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmZumletAoVivo::FormShow()
{
    m_pagina->LayErro->setVisible(false);
    m_pagina->WebBrowser1->setVisible(true);
    m_pagina->WebBrowser1->load(QUrl(m_context.settings.streamEmbedUrl));
    m_timerNumeroAcessos.start();
}

void TfrmZumletAoVivo::WebBrowser1DidFinishLoad(bool ok)
{
    if (!ok) {
        WebBrowser1DidFailLoadWithError();
        return;
    }
    m_timer1.start();
}

void TfrmZumletAoVivo::WebBrowser1DidFailLoadWithError()
{
    m_pagina->LayErro->setVisible(true);
    m_pagina->WebBrowser1->setVisible(false);
}

void TfrmZumletAoVivo::Timer1Timer()
{
    m_timer1.stop();
    DisableRC();
}

void TfrmZumletAoVivo::DisableRC()
{
    m_webPage->runJavaScript(scriptSemMenu);
}

void TfrmZumletAoVivo::certificadoRecusado(const QWebEngineCertificateError& error)
{
    QWebEngineCertificateError decisao = error;
    const QList<QSslCertificate> cadeia = decisao.certificateChain();
    if (!cadeia.isEmpty() && m_certificadosAceitos.contains(cadeia.first()))
        decisao.acceptCertificate();
    else
        decisao.rejectCertificate();
}

void TfrmZumletAoVivo::TimerNumeroAcessosTimer()
{
    BackOfficeLink& link = m_context.IdFtpX;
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
    close();
    m_context.Mensagem(QStringLiteral("Ops!"),
                       result.mensagem.isEmpty() ? QStringLiteral("Algo deu errado, tente mais tarde...") : result.mensagem);
}

void TfrmZumletAoVivo::Label21Click()
{
    close();
}

void TfrmZumletAoVivo::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmZumletAoVivo::FormClose()
{
    m_fechada = true;
    m_timerNumeroAcessos.stop();
    m_timer1.stop();
    m_pagina->WebBrowser1->stop();
}
