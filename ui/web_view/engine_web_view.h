#pragma once

#include "ui/services/web_view.h"

#include <QWebEngineView>

class GuardedPage;
class QWebEngineCertificateError;
class QWebEngineLoadingInfo;
class QWebEngineProfile;

// The web view on Qt WebEngine: an off-the-record profile of this view only, without an HTTP
// cache and without downloads, and a page made with it that keeps to the navigation rule.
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
    void setNavigationRule(std::function<bool(const QUrl&)> allowed,
                           std::function<void(const QUrl&)> openOutside) override;

protected:
    // The member's clicks and keys reach the page through the view's child widgets.
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void carregamentoMudou(const QWebEngineLoadingInfo& info);
    void certificadoRecusado(const QWebEngineCertificateError& error);

    QWebEngineProfile* m_perfil;
    GuardedPage* m_pagina;
    std::function<void(bool)> m_carregada;
    QList<QSslCertificate> m_certificadosAceitos;
};
