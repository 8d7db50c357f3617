#include "engine_web_view.h"

#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>

EngineWebView::EngineWebView(QWidget* parent)
    : QWebEngineView(parent), m_perfil(new QWebEngineProfile(this)), m_pagina(new QWebEnginePage(m_perfil))
{
    m_perfil->setHttpCacheType(QWebEngineProfile::NoCache);
    setPage(m_pagina);
    connect(m_pagina, &QWebEnginePage::loadFinished, this, &EngineWebView::paginaCarregada);
    connect(m_pagina, &QWebEnginePage::certificateError, this, &EngineWebView::certificadoRecusado);
}

EngineWebView::~EngineWebView()
{
    // Nothing reaches the owner while the view goes; the page goes before the profile it was
    // made with.
    disconnect(m_pagina, nullptr, this, nullptr);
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

void EngineWebView::paginaCarregada(bool ok)
{
    if (m_carregada)
        m_carregada(ok);
}

void EngineWebView::certificadoRecusado(const QWebEngineCertificateError& error)
{
    QWebEngineCertificateError decisao = error;
    const QList<QSslCertificate> cadeia = decisao.certificateChain();
    if (!cadeia.isEmpty() && m_certificadosAceitos.contains(cadeia.first()))
        decisao.acceptCertificate();
    else
        decisao.rejectCertificate();
}
