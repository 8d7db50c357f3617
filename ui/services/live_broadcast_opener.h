#pragma once

#include "ui/shell/screen_context.h"

#include <QObject>
#include <QPointer>

class TfrmZumletAoVivo;
struct ResultadoTroca;

// The main menu's "Zumlet ao Vivo": counts the access, checks that the stream is on the air and
// opens the live broadcast window, made when first needed and made anew after it closed.
class LiveBroadcastOpener : public QObject
{
    Q_OBJECT
public:
    explicit LiveBroadcastOpener(const ScreenContext& context);

    void lbZumletAoVivoClick();

    // The window while it exists (shown, or hidden after the stream was off the air), else null.
    TfrmZumletAoVivo* janela() const;

private:
    void ContaAcessoTerminou(const ResultadoTroca& result);
    void TransmissaoVerificada(bool ativa);

    ScreenContext m_context;
    QPointer<TfrmZumletAoVivo> m_janela;
};
