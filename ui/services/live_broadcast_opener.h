#pragma once

#include "ui/services/web_view_module.h"
#include "ui/shell/screen_context.h"

#include <QObject>
#include <QPointer>

class TfrmZumletAoVivo;
struct ResultadoTroca;

// The main menu's "Zumlet ao Vivo": loads the web view module, counts the access, checks that the
// stream is on the air and opens the live broadcast window, made when first needed and made anew
// after it closed. Without the module nothing is counted and a message says why.
class LiveBroadcastOpener : public QObject
{
    Q_OBJECT
public:
    explicit LiveBroadcastOpener(const ScreenContext& context);

    void lbZumletAoVivoClick();

    // The window while it exists (shown, or hidden after the stream was off the air), else null.
    TfrmZumletAoVivo* janela() const;

    // Where the web view module is looked for (the program's and the installed folder otherwise).
    void setWebViewModule(const WebViewModule& module);

private:
    void ContaAcessoTerminou(const ResultadoTroca& result);
    void TransmissaoVerificada(bool ativa);

    ScreenContext m_context;
    WebViewModule m_webViews;
    WebViewFactory* m_fabrica = nullptr;
    QPointer<TfrmZumletAoVivo> m_janela;
};
