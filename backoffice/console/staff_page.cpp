/*
 * Lists the console accounts and lets an admin add or disable one. Both POST handlers hand the
 * change to StaffChanges with the acting staff member and pass its result to outcome(), which
 * redirects on success or draws the list again with the error. The role is checked here before the
 * operation runs, since StaffChanges::add() takes a parsed StaffRole. listPage() reads the
 * accounts from the store on each drawing, for plain views and errors alike.
 */
#include "staff_page.h"

#include "console_router.h"
#include "console_site.h"
#include "html.h"
#include "page_layout.h"
#include "page_parts.h"

#include "backoffice/staff_changes.h"

#include <QDateTime>

namespace StaffPage {

namespace {

// The new account form's captions, by the operations' names of the fields.
const PageParts::Captions& captions()
{
    // The keys are the operations' names, not the inputs': the password is posted as "senha" but
    // looked up here as "password".
    static const PageParts::Captions texts{{QStringLiteral("login"), QStringLiteral("Login")},
                                           {QStringLiteral("password"), QStringLiteral("Senha")}};
    return texts;
}

// The roles to choose from: each posts its stored name and shows its label with what it may do.
QString roleSelect()
{
    // Ordered from least to most rights. No option is marked as selected, so the browser starts on
    // the first one, Viewer, whenever the form is drawn, also after an error.
    static const std::pair<StaffRole, const char*> roles[] = {
        {StaffRole::Viewer, "lê"},
        {StaffRole::Operator, "também altera"},
        {StaffRole::Admin, "também cuida da equipe"},
    };
    QString html = QStringLiteral("<label for=\"papel\">Papel</label><select id=\"papel\" name=\"papel\">");
    for (const auto& [role, may] : roles)
        html += QStringLiteral("<option value=\"%1\">%2 (%3)</option>")
                    .arg(Html::escape(StaffRoles::text(role)), Html::escape(StaffRoles::label(role)),
                         Html::escape(QString::fromUtf8(may)));
    return html + QStringLiteral("</select> ");
}

ConsoleReply listPage(ConsoleSite& site, const ConsoleRequest& request, const QString& error = QString(),
                      int status = 200)
{
    const StaffSession& session = *request.session;
    QString body = error.isEmpty() ? QString() : PageParts::error(error);
    body += QStringLiteral(
        "<table id=\"equipe\"><tr><th>Login</th><th>Papel</th><th>Situação</th><th>Desde</th><th></th></tr>");
    for (const StaffAccount& a : StaffAccounts(site.store).all()) {
        // There is no button for an account already disabled, nor for the admin's own, so nobody
        // disables the account they are signed in with by a click here.
        const QString disable = a.disabled || a.login == session.login
            ? QString()
            : PageLayout::form(session, QStringLiteral("/equipe/%1/desativar").arg(a.login),
                               QStringLiteral("<button type=\"submit\">Desativar</button>"),
                               QStringLiteral("class=\"inline\""));
        // The day is in the server's local time: an account created at 01:00 UTC on 2 March shows
        // as 01/03 on a server at UTC-3.
        body += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>")
                    .arg(Html::escape(a.login), Html::escape(StaffRoles::label(a.role)),
                         a.disabled ? QStringLiteral("desativada") : QStringLiteral("ativa"),
                         QDateTime::fromSecsSinceEpoch(a.createdAt).toString(QStringLiteral("dd/MM/yyyy")), disable);
    }
    // The login typed in a refused attempt is filled in again, while the password input gets an
    // empty value so that the password isn't written into the page.
    body += QStringLiteral("</table><h2>Nova conta</h2>")
        + PageLayout::form(session, QStringLiteral("/equipe"),
                           PageParts::input(QStringLiteral("login"), captions().value(QStringLiteral("login")),
                                            request.field(QStringLiteral("login")), QStringLiteral("maxlength=\"32\""))
                               + roleSelect()
                               + PageParts::input(QStringLiteral("senha"),
                                                  captions().value(QStringLiteral("password"))
                                                      + QStringLiteral(" (12 ou mais caracteres)"),
                                                  QString(), QStringLiteral("type=\"password\" maxlength=\"128\""))
                               + QStringLiteral("<button type=\"submit\" id=\"adicionar-conta\">Adicionar</button>"));
    return ConsoleReply::html(PageLayout::page(QStringLiteral("Equipe"), request.session, body,
                                               request.queryValue(QStringLiteral("feito")) == QLatin1String("sim")
                                                   ? QStringLiteral("Equipe alterada.")
                                                   : QString()),
                              status);
}

ConsoleReply outcome(ConsoleSite& site, const ConsoleRequest& request, const OperationResult& result)
{
    if (!result.ok())
        return listPage(site, request, PageParts::problemText(result.problem, captions()), PageParts::statusOf(result));
    return ConsoleReply::redirect(QStringLiteral("/equipe?feito=sim"));
}

} // namespace

void addTo(ConsoleRouter& router, ConsoleSite& site)
{
    router.add(false, QStringLiteral("/equipe"), StaffRole::Admin,
               [&site](const ConsoleRequest& request, const QStringList&) { return listPage(site, request); });
    router.add(true, QStringLiteral("/equipe"), StaffRole::Admin,
               [&site](const ConsoleRequest& request, const QStringList&) {
                   const std::optional<StaffRole> role = StaffRoles::parse(request.field(QStringLiteral("papel")));
                   // A text that parse() doesn't know gives no role and is answered with 400,
                   // before *role is read below.
                   if (!role)
                       return listPage(site, request, QStringLiteral("Escolha o papel."), 400);
                   // The login is trimmed but the password goes on exactly as typed, as it does at
                   // sign-in. Trimming it in only one of the two places would make a password with
                   // outer blanks fail.
                   return outcome(site, request,
                                  StaffChanges(site.store, ConsoleSite::actor(request))
                                      .add(request.field(QStringLiteral("login")).trimmed(), *role,
                                           request.field(QStringLiteral("senha"))));
               });
    // One letter and up to 31 more characters allow 32 in all, the same limit as the login input's
    // maxlength. The captured login reaches disable() as c[0].
    router.add(true, QStringLiteral("/equipe/([a-z][a-z0-9._-]{0,31})/desativar"), StaffRole::Admin,
               [&site](const ConsoleRequest& request, const QStringList& c) {
                   return outcome(site, request, StaffChanges(site.store, ConsoleSite::actor(request)).disable(c[0]));
               });
}

} // namespace StaffPage
