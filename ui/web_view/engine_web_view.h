#pragma once

#include "ui/services/web_view.h"

#include <QWebEngineView>

class QWebEngineCertificateError;
class QWebEnginePage;
class QWebEngineProfile;

// The web view on Qt WebEngine: an off-the-record profile of this view only, without an HTTP
// cache, and a page made with it.
class EngineWebView : public QWebEngineView, public WebView
{
    Q_OBJECT
public:
    explicit EngineWebView(QWidget* parent);
    ~EngineWebView() override;

    QWidget* widget() override;
    void load(const QUrl& url) override;
    void stop() override;
    void runScript(const QString& script, std::function<void(const QVariant&)> result) override;
    void setLoadFinished(std::function<void(bool ok)> handler) override;
    void setAcceptedCertificates(const QList<QSslCertificate>& certificates) override;

private:
    void paginaCarregada(bool ok);
    void certificadoRecusado(const QWebEngineCertificateError& error);

    QWebEngineProfile* m_perfil;
    QWebEnginePage* m_pagina;
    std::function<void(bool)> m_carregada;
    QList<QSslCertificate> m_certificadosAceitos;
};
