/*
 * Gives the screens short calls for the message page, the wait overlay and the keep-alive timer;
 * the header's transaction templates are built on these.
 */
#include "screen_context.h"

#include "exchange/transaction_result.h"
#include "ui/shell/tfrm5.h"
#include "ui/shell/tfrm_msg.h"

#include <QTimer>

void ScreenContext::Mensagem(const QString& title, const QString& text) const
{
    screens.frmMsg().Mensagem(title, text);
}

void ScreenContext::MensagemDeRecusa(const ResultadoTroca& result) const
{
    Mensagem(QStringLiteral("Ops!"),
             result.mensagem.isEmpty() ? QStringLiteral("Servidor não acessível, por favor tente mais tarde...")
                                       : result.mensagem);
}

void ScreenContext::ShowAguarde() const
{
    screens.frm5().ShowAguarde();
}

void ScreenContext::HideAguarde() const
{
    screens.frm5().HideAguarde();
}

void ScreenContext::stopKeepAlive() const
{
    TimerFtpX.stop();
}

void ScreenContext::startKeepAlive() const
{
    // Starting counts a whole interval from now, so the next tick comes that long after the
    // transaction's end.
    TimerFtpX.start();
}
