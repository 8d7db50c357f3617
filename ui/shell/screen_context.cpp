/*
 * Forwards the context's calls to the message page, the wait overlay and the keep-alive timer; the
 * two timer methods are private and serve runTransaction.
 */
#include "screen_context.h"

#include "ui/shell/tfrm5.h"
#include "ui/shell/tfrm_msg.h"

#include <QTimer>

void ScreenContext::Mensagem(const QString& title, const QString& text) const
{
    screens.frmMsg().Mensagem(title, text);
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
    TimerFtpX.start();
}
