/*
 * Keeps an ordered list of routes and decides for each request which handler runs, if any.
 * Handling goes from the Origin check to the route lookup, then for routes with a role through
 * session, account, role and form token, and finally to the handler. The session found on the way
 * is stored in the request, where the handler and the refusal pages read it.
 */
#include "console_router.h"

#include "form_token.h"
#include "html.h"
#include "page_layout.h"
#include "staff_sessions.h"

#include "backoffice/backoffice_log.h"
#include "backoffice/store.h"

#include <QDateTime>

void ConsoleRouter::add(bool post, const QString& pattern, StaffRole role, Handler handler)
{
    // Anchoring makes the pattern cover the whole path; otherwise "/auditoria" would also match
    // "/auditoria/x".
    m_routes.push_back(
        {post, QRegularExpression(QRegularExpression::anchoredPattern(pattern)), role, std::move(handler)});
}

void ConsoleRouter::addOpen(bool post, const QString& pattern, Handler handler)
{
    // The empty role makes handle skip the session, role and form token checks, so such a handler
    // must not count on request.session being set.
    m_routes.push_back(
        {post, QRegularExpression(QRegularExpression::anchoredPattern(pattern)), std::nullopt, std::move(handler)});
}

ConsoleReply ConsoleRouter::refusal(int status, const QString& message, const std::optional<StaffSession>& session)
{
    return ConsoleReply::html(
        PageLayout::page(status == 404 ? QStringLiteral("Página não encontrada") : QStringLiteral("Recusado"), session,
                         QStringLiteral("<p class=\"error\">%1</p>").arg(Html::escape(message))),
        status);
}

ConsoleReply ConsoleRouter::handle(ConsoleRequest& request)
{
    // A request without an Origin header passes here, as browsers omit it on ordinary page loads.
    if (!request.origin.isEmpty() && QString::fromUtf8(request.origin) != m_origin)
        return refusal(403, QStringLiteral("Pedido de outra origem recusado."), std::nullopt);

    const Route* route = nullptr;
    QRegularExpressionMatch match;
    bool otherMethod = false;
    for (const Route& r : m_routes) {
        const QRegularExpressionMatch m = r.path.match(request.path);
        if (!m.hasMatch())
            continue;
        // The search goes on after a method mismatch because GET and POST of one path are separate
        // routes; the flag only turns a final 404 into 405.
        if (r.post != request.post) {
            otherMethod = true;
            continue;
        }
        route = &r;
        match = m;
        break;
    }
    if (!route)
        return otherMethod ? refusal(405, QStringLiteral("Método não aceito."), std::nullopt)
                           : refusal(404, QStringLiteral("Não há página neste endereço."), std::nullopt);

    if (route->role) {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        request.session = m_sessions.touch(request.sessionToken, now);
        if (request.session) {
            // A disabled account, or one whose role was changed, takes effect at its next request.
            const std::optional<StaffAccount> account = StaffAccounts(m_store).find(request.session->login);
            if (!account || account->disabled) {
                m_sessions.end(request.sessionToken);
                request.session.reset();
            } else {
                // The role just read from the account replaces the session's, so the check below
                // and the handler both see the current one.
                request.session->role = account->role;
            }
        }
        // Reached without a session either because none was alive or because the account check has
        // just ended it.
        if (!request.session) {
            if (!request.post)
                return ConsoleReply::redirect(QStringLiteral("/entrar"));
            return refusal(403, QStringLiteral("Sessão encerrada. Entre novamente."), std::nullopt);
        }
        // Compares the enumerators as numbers, so StaffRole must stay ordered from least to most
        // authority.
        if (int(request.session->role) < int(*route->role))
            return refusal(403, QStringLiteral("Seu papel não permite esta ação."), request.session);
        if (request.post
            && !FormToken::matches(*request.session, request.field(QLatin1String(FormToken::FieldName)).toLatin1()))
            return refusal(403, QStringLiteral("Formulário expirado ou de outra sessão. Nada foi alterado."),
                           request.session);
    }
    QStringList captures = match.capturedTexts();
    // The first captured text is the whole match; without it, a handler's captures[0] is the
    // pattern's first group.
    captures.removeFirst();
    try {
        return route->handler(request, captures);
    } catch (const StoreError& e) {
        qCWarning(lcBackofficeService) << "console: store failed:" << e.message;
        return refusal(500, QStringLiteral("O banco de dados falhou. Nada foi alterado; tente de novo."),
                       request.session);
    }
}
