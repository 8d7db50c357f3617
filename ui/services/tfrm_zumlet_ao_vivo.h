#pragma once

#include "ui/shell/screen_context.h"

#include <QList>
#include <QSslCertificate>
#include <QTimer>
#include <QWidget>

class LiveBroadcastPage;
class QWebEngineCertificateError;
class QWebEnginePage;
class QWebEngineProfile;
struct ResultadoTroca;

// The live broadcast window: the channel's embed page in a web view while the back office keeps
// accepting the access counted every 4 minutes. Freed when it closes.
class TfrmZumletAoVivo : public QWidget
{
    Q_OBJECT
public:
    static constexpr int intervaloDisableRcMs = 300;
    static constexpr int intervaloNumeroAcessosMs = 240000;

    // A window of its own beside the main window `context.mainWindow`, hidden until shown.
    explicit TfrmZumletAoVivo(const ScreenContext& context);
    ~TfrmZumletAoVivo() override;

    LiveBroadcastPage& pagina() { return *m_pagina; }
    QTimer& TimerNumeroAcessos() { return m_timerNumeroAcessos; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void WebBrowser1DidFinishLoad(bool ok);
    void WebBrowser1DidFailLoadWithError();
    void Timer1Timer();
    void DisableRC();
    void TimerNumeroAcessosTimer();
    void ContaAcessoTerminou(const ResultadoTroca& result);
    void Label21Click();
    // The embed page's certificate is accepted when it is one of the configured stream CAs.
    void certificadoRecusado(const QWebEngineCertificateError& error);

    ScreenContext m_context;
    LiveBroadcastPage* m_pagina;
    QWebEngineProfile* m_perfil;
    QWebEnginePage* m_webPage;
    QList<QSslCertificate> m_certificadosAceitos;
    QTimer m_timer1;
    QTimer m_timerNumeroAcessos;
    bool m_fechada = false;
};
