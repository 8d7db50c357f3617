/*
 * Takes a click through a chain in which each step starts the next only on success: get the web
 * view factory, count the access, make the window, check the stream, show the window. The two slow
 * steps go through runBehindOverlay, whose callbacks continue the chain. Factory and window are
 * kept between clicks, but the access is counted again on each click that has a factory.
 */
#include "live_broadcast_opener.h"

#include "exchange/access_count_transaction.h"
#include "platform/settings_file.h"
#include "services/stream_check.h"
#include "session/sessao.h"
#include "ui/services/tfrm_zumlet_ao_vivo.h"
#include "ui/services/web_view.h"

LiveBroadcastOpener::LiveBroadcastOpener(const ScreenContext& context) : m_context(context) {}

TfrmZumletAoVivo* LiveBroadcastOpener::janela() const
{
    return m_janela;
}

void LiveBroadcastOpener::setWebViewModule(const WebViewModule& module)
{
    m_webViews = module;
    // Drops the factory of the former module, so the next click asks the new one.
    m_fabrica = nullptr;
}

void LiveBroadcastOpener::lbZumletAoVivoClick()
{
    QString erro;
    if (!m_fabrica)
        m_fabrica = m_webViews.factory(&erro);
    if (!m_fabrica) {
        m_context.Mensagem(QStringLiteral("Ops!"),
                           QStringLiteral("Desculpe!") + QLatin1Char('\r')
                               + QStringLiteral("A transmissão não pode ser exibida: ") + erro);
        return;
    }
    BackOfficeLink& link = m_context.IdFtpX;
    // Copied here so that the background work reads these copies and not the session; the link is
    // captured by reference and must outlive the work.
    const QString documento = m_context.session.Amigo.CpfCnpj();
    const QString maquina = m_context.session.IdMaquinaSessao;
    // The keep-alive keeps running: the client's busy flag keeps its NOOP away meanwhile.
    m_context.runBehindOverlay(
        this, [&link, documento, maquina] { return ContaAcesso(link, documento, maquina); },
        [this](const ResultadoTroca& result) { ContaAcessoTerminou(result); });
}

void LiveBroadcastOpener::ContaAcessoTerminou(const ResultadoTroca& result)
{
    if (result.estado != ResultadoTroca::Estado::Aceita) {
        m_context.Mensagem(QStringLiteral("Ops!"),
                           result.mensagem.isEmpty() ? QStringLiteral("Algo deu errado, tente mais tarde...")
                                                     : result.mensagem);
        return;
    }
    // The window exists before the check; if the stream is off it stays hidden and is reused next
    // time.
    if (!m_janela)
        m_janela = new TfrmZumletAoVivo(m_context, *m_fabrica);
    // The check waits up to its timeouts: on a worker, behind the wait overlay.
    const StreamCheckSettings verificacao = streamCheckSettingsFor(m_context.settings);
    m_context.runBehindOverlay(
        this, [verificacao] { return TransmissaoAtiva(verificacao); },
        [this](bool ativa) { TransmissaoVerificada(ativa); });
}

void LiveBroadcastOpener::TransmissaoVerificada(bool ativa)
{
    if (!ativa) {
        m_context.Mensagem(QStringLiteral("Ops!"),
                           QStringLiteral("Desculpe!") + QLatin1Char('\r') + QStringLiteral("Transmissão em Offline"));
        return;
    }
    // The QPointer turns null if the window was destroyed while the check ran.
    if (m_janela)
        m_janela->show();
}
