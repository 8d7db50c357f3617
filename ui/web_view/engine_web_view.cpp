/*
 * Joins a private browser profile, a guarded page and the owner's callbacks behind the WebView
 * interface. Navigation decisions are left to the page; this class tells it about input seen on
 * the child widgets and asks it which failed loads were mere refusals. The owner's handler, rule
 * and certificates should be set before the first load, since until then results go unreported and
 * every address is allowed.
 */
#include "engine_web_view.h"

#include "ui/web_view/guarded_page.h"

#include <QChildEvent>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>

// The profile is a child of the view, but the page has no parent, so the destructor must delete
// it. The header declares m_perfil before m_pagina, so the profile exists when the page is built.
EngineWebView::EngineWebView(QWidget* parent)
    : QWebEngineView(parent), m_perfil(new QWebEngineProfile(this)), m_pagina(new GuardedPage(m_perfil))
{
    m_perfil->setHttpCacheType(QWebEngineProfile::NoCache);
    connect(m_perfil, &QWebEngineProfile::downloadRequested, this,
            [](QWebEngineDownloadRequest* download) { download->cancel(); });
    setPage(m_pagina);
    connect(m_pagina, &QWebEnginePage::loadingChanged, this, &EngineWebView::carregamentoMudou);
    connect(m_pagina, &QWebEnginePage::certificateError, this, &EngineWebView::certificadoRecusado);
}

EngineWebView::~EngineWebView()
{
    // Nothing reaches the owner while the view goes; the page goes before the profile it was
    // made with.
    disconnect(m_pagina, nullptr, this, nullptr);
    // Detaches the page before it is deleted; the profile follows later, with the view's other
    // children.
    setPage(nullptr);
    delete m_pagina;
}

QWidget* EngineWebView::widget()
{
    return this;
}

void EngineWebView::load(const QUrl& url)
{
    QWebEngineView::load(url);
}

void EngineWebView::stop()
{
    QWebEngineView::stop();
}

void EngineWebView::runScript(const QString& script, std::function<void(const QVariant&)> result)
{
    // An empty callback must not be passed on, since calling an empty std::function throws.
    if (result)
        m_pagina->runJavaScript(script, std::move(result));
    else
        m_pagina->runJavaScript(script);
}

void EngineWebView::setLoadFinished(std::function<void(bool ok)> handler)
{
    m_carregada = std::move(handler);
}

void EngineWebView::setAcceptedCertificates(const QList<QSslCertificate>& certificates)
{
    m_certificadosAceitos = certificates;
}

void EngineWebView::setNavigationRule(std::function<bool(const QUrl&)> allowed,
                                      std::function<void(const QUrl&)> openOutside)
{
    m_pagina->setRule(std::move(allowed), std::move(openOutside));
}

void EngineWebView::childEvent(QChildEvent* event)
{
    // Input goes to the child widgets the engine adds, not to the view itself, so each is watched
    // from the moment it arrives.
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    QWebEngineView::childEvent(event);
}

bool EngineWebView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::TouchEnd:
        // Only notes the time of the input; the event still travels on to the page.
        m_pagina->memberActed();
        break;
    default:
        break;
    }
    return QWebEngineView::eventFilter(watched, event);
}

void EngineWebView::carregamentoMudou(const QWebEngineLoadingInfo& info)
{
    // A refused navigation ends its load unfinished, while the page shown stays.
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus || !m_carregada
        || (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus && m_pagina->refused(info.url())))
        return;
    // True for a finished load, false for one that failed or was stopped at an address not among
    // the refused.
    m_carregada(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
}

void EngineWebView::certificadoRecusado(const QWebEngineCertificateError& error)
{
    // The signal gives a const reference, while accepting or rejecting needs a modifiable object.
    QWebEngineCertificateError decisao = error;
    const QList<QSslCertificate> cadeia = decisao.certificateChain();
    // The chain starts with the server's own certificate, which must equal a listed one exactly;
    // with an empty list every certificate error is rejected.
    if (!cadeia.isEmpty() && m_certificadosAceitos.contains(cadeia.first()))
        decisao.acceptCertificate();
    else
        decisao.rejectCertificate();
}
