/*
 * Signs staff in and out and serves the routes that are open without a session. A posted login and
 * password go to StaffSignIn::check(); only an accepted result starts a session, whose token
 * travels to the browser in the cookie. Signing out removes the session from StaffSessions and has
 * the browser drop the cookie. The handlers hold the Store and StaffSessions given to addTo() by
 * reference, so both must outlive the router.
 */
#include "sign_in_page.h"

#include "console_listen.h"
#include "console_router.h"
#include "console_server.h"
#include "html.h"
#include "page_layout.h"
#include "staff_sessions.h"
#include "staff_sign_in.h"

#include "backoffice/backoffice_log.h"

#include <QDateTime>

namespace SignInPage {

namespace {

// Writes its own form element because PageLayout::form() needs a session and there is none yet;
// std::nullopt likewise leaves out the menu. After an error the typed login is put back, escaped,
// but the password is not.
ConsoleReply form(const QString& login, const QString& error, int status = 200)
{
    const QString body =
        QStringLiteral("%1<form method=\"post\" action=\"/entrar\">"
                       "<p><label for=\"login\">Login</label><input id=\"login\" name=\"login\" value=\"%2\" "
                       "maxlength=\"64\" autocomplete=\"username\" required></p>"
                       "<p><label for=\"senha\">Senha</label><input id=\"senha\" name=\"senha\" type=\"password\" "
                       "maxlength=\"128\" autocomplete=\"current-password\" required></p>"
                       "<p><button type=\"submit\" id=\"entrar\">Entrar</button></p></form>")
            .arg(error.isEmpty() ? QString()
                                 : QStringLiteral("<p class=\"error\" id=\"erro\">%1</p>").arg(Html::escape(error)),
                 Html::escape(login));
    return ConsoleReply::html(PageLayout::page(QStringLiteral("Entrar"), std::nullopt, body), status);
}

QByteArray cookie(const QByteArray& value, bool secure, bool clear)
{
    // HttpOnly keeps the token from page scripts, and SameSite=Strict from requests started by
    // other sites. Without Max-Age the cookie lasts for the browser session. Clearing repeats the
    // same name and path, since a cookie with another path would be a different one, and adds
    // Max-Age=0 so that the browser deletes it.
    QByteArray text = QByteArray(ConsoleServer::CookieName) + '=' + value + "; HttpOnly; SameSite=Strict; Path=/";
    if (secure)
        text += "; Secure";
    if (clear)
        text += "; Max-Age=0";
    return text;
}

} // namespace

void addTo(ConsoleRouter& router, Store& store, StaffSessions& sessions, const ConsoleListen& listen)
{
    // Copied so that the handlers hold no reference to listen.
    const bool secure = listen.secureCookie;
    router.addOpen(false, QStringLiteral("/estilo\\.css"), [](const ConsoleRequest&, const QStringList&) {
        return ConsoleReply::bytes("text/css; charset=utf-8", PageLayout::stylesheet());
    });
    router.addOpen(false, QStringLiteral("/"), [](const ConsoleRequest&, const QStringList&) {
        return ConsoleReply::redirect(QStringLiteral("/membros"));
    });
    router.addOpen(false, QStringLiteral("/entrar"),
                   [](const ConsoleRequest&, const QStringList&) { return form(QString(), QString()); });
    router.addOpen(true, QStringLiteral("/entrar"),
                   [&store, &sessions, secure](const ConsoleRequest& request, const QStringList&) {
                       const QString login = request.field(QStringLiteral("login")).trimmed();
                       const qint64 now = QDateTime::currentSecsSinceEpoch();
                       const StaffSignIn::Result result =
                           StaffSignIn::check(store, login, request.field(QStringLiteral("senha")), now);
                       switch (result.outcome) {
                       case StaffSignIn::Outcome::Locked:
                           qCInfo(lcBackofficeService) << "console: a login is locked after wrong passwords";
                           return form(login,
                                       QStringLiteral("Login bloqueado por 15 minutos depois de senhas erradas."), 403);
                       // One message covers both fields, so it doesn't tell which of the two was
                       // wrong.
                       case StaffSignIn::Outcome::Refused:
                           return form(login, QStringLiteral("Login ou senha incorretos."), 403);
                       case StaffSignIn::Outcome::Accepted:
                           break;
                       }
                       // A browser that signs in again loses its earlier session here, which would
                       // otherwise stay valid until it expired. This comes after the check, so a
                       // wrong password doesn't end it.
                       if (!request.sessionToken.isEmpty())
                           sessions.end(request.sessionToken);
                       const QByteArray token = sessions.start(result.account.login, result.account.role, now);
                       ConsoleReply reply = ConsoleReply::redirect(QStringLiteral("/membros"));
                       reply.headers.append({"Set-Cookie", cookie(token, secure, false)});
                       return reply;
                   });
    // GET only shows a button; the session ends on the POST, so merely following a link to /sair
    // signs nobody out.
    router.add(false, QStringLiteral("/sair"), StaffRole::Viewer,
               [](const ConsoleRequest& request, const QStringList&) {
                   return ConsoleReply::html(
                       PageLayout::page(QStringLiteral("Sair"), request.session,
                                        PageLayout::form(*request.session, QStringLiteral("/sair"),
                                                         QStringLiteral("<button type=\"submit\">Sair</button>"))));
               });
    router.add(true, QStringLiteral("/sair"), StaffRole::Viewer,
               [&sessions, secure](const ConsoleRequest& request, const QStringList&) {
                   sessions.end(request.sessionToken);
                   ConsoleReply reply = ConsoleReply::redirect(QStringLiteral("/entrar"));
                   reply.headers.append({"Set-Cookie", cookie(QByteArray(), secure, true)});
                   return reply;
               });
}

} // namespace SignInPage
