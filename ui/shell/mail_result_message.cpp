/*
 * Turns the outcome of sending a mail into one message page through ScreenContext::Mensagem; an
 * outcome outside the three cases shows nothing.
 */
#include "mail_result_message.h"

#include "services/mail_sender.h"
#include "ui/shell/screen_context.h"

void MostraResultadoEmail(const ScreenContext& context, const MailResult& result, const QString& enviado)
{
    switch (result.outcome) {
    case MailResult::Outcome::Sent:
        context.Mensagem(QStringLiteral("Zumlet TV"), enviado);
        break;
    case MailResult::Outcome::NotSent:
        context.Mensagem(QStringLiteral("Ops!"), QStringLiteral("Verifique sua internet  !"));
        break;
    case MailResult::Outcome::TransmissionFailed:
        // `result.message` is appended unchanged, and is shown in this case alone.
        context.Mensagem(QStringLiteral("Ops!"),
                         QStringLiteral("Não foi possível enviar e-mail, tente novamente. Erro interno: ")
                             + result.message);
        break;
    }
}
