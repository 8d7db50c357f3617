#pragma once

#include "ui/shell/screen_context.h"

#include <QTimer>
#include <QWidget>

class LiveBroadcastPage;
class WebViewFactory;
struct ResultadoTroca;

// The live broadcast window: the channel's embed page in a web view while the back office keeps
// accepting the access counted every 4 minutes. Freed when it closes.
class TfrmZumletAoVivo : public QWidget
{
    Q_OBJECT
public:
    static constexpr int intervaloDisableRcMs = 300;
    static constexpr int intervaloNumeroAcessosMs = 240000;

    // A window of its own beside the main window `context.mainWindow`, hidden until shown; its
    // web view is made by `webViews`.
    TfrmZumletAoVivo(const ScreenContext& context, WebViewFactory& webViews);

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

    ScreenContext m_context;
    LiveBroadcastPage* m_pagina;
    QTimer m_timer1;
    QTimer m_timerNumeroAcessos;
    bool m_fechada = false;
};
