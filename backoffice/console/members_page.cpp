/*
 * Searches members by document or name, a page of results at a time, and adds or removes a member.
 * searchPage() answers both the plain visit and an addition that failed, in which case the form
 * comes back filled in with the reason above it. An addition passes two stages, a check of the
 * input alone and then the operation on the store, and ends on the new member's record. Removal is
 * posted from the member's record but handled here, since it ends on this page.
 */
#include "members_page.h"

#include "console_router.h"
#include "console_site.h"
#include "html.h"
#include "member_page.h"
#include "page_layout.h"
#include "page_parts.h"

#include "backoffice/operations/member_addition.h"
#include "backoffice/operations/member_removal.h"
#include "backoffice/operations/member_search.h"

#include <QUrl>

namespace MembersPage {

namespace {

// Serves as the search's limit, the step of its offset and the measure for the next-page link,
// which have to agree.
constexpr int PageSize = 20;

// Knows only the code that the removal route below sends; an addition redirects to the member's
// record, whose page has its own notices.
QString notice(const QString& code)
{
    if (code == QLatin1String("removido"))
        return QStringLiteral("Membro removido.");
    return {};
}

// The add form's captions, by the operations' names of the fields.
const PageParts::Captions& captions()
{
    static const PageParts::Captions texts{
        {QStringLiteral("cpfcnpj"), QStringLiteral("CPF/CNPJ")},
        {QStringLiteral("name"), QStringLiteral("Nome")},
        {QStringLiteral("email"), QStringLiteral("E-mail")},
        {QStringLiteral("password"), QStringLiteral("Senha inicial")},
        {QStringLiteral("nascimento"), QStringLiteral("Nascimento")},
        {QStringLiteral("sexo"), QStringLiteral("Sexo")},
        {QStringLiteral("cep"), QStringLiteral("CEP")},
        {QStringLiteral("ddd"), QStringLiteral("DDD")},
        {QStringLiteral("fone"), QStringLiteral("Celular")},
    };
    return texts;
}

QString addForm(const StaffSession& session, const ConsoleRequest& request)
{
    using PageParts::input;
    // Reads back what was posted, so a failed addition keeps the typed values; on a plain visit
    // there are none and the inputs start empty. The password is the exception: it is given an
    // empty value and must be typed again.
    const auto v = [&](const char* name) { return request.field(QLatin1String(name)); };
    const auto caption = [](const char* field) { return captions().value(QLatin1String(field)); };
    return QStringLiteral("<h2>Adicionar membro</h2>")
        + PageLayout::form(
               session, QStringLiteral("/membros"),
               QStringLiteral("<p>") + input(QStringLiteral("cpfcnpj"), caption("cpfcnpj"), v("cpfcnpj"))
                   + input(QStringLiteral("nome"), caption("name"), v("nome"))
                   + input(QStringLiteral("email"), caption("email"), v("email"))
                   + input(QStringLiteral("senha"), caption("password"), QString(),
                           QStringLiteral("type=\"password\" maxlength=\"8\""))
                   + QStringLiteral("</p><p>")
                   + input(QStringLiteral("nascimento"), caption("nascimento") + QStringLiteral(" (AAAAMMDD)"),
                           v("nascimento"))
                   + input(QStringLiteral("sexo"), caption("sexo") + QStringLiteral(" (N, F ou M)"), v("sexo"))
                   + input(QStringLiteral("cep"), caption("cep"), v("cep"))
                   + input(QStringLiteral("ddd"), caption("ddd"), v("ddd"))
                   + input(QStringLiteral("fone"), caption("fone"), v("fone"))
                   + QStringLiteral("</p><p><button type=\"submit\" id=\"adicionar\">Adicionar</button></p>"));
}

ConsoleReply searchPage(ConsoleSite& site, const ConsoleRequest& request, const QString& error = QString(),
                        int status = 200)
{
    // Repeats the input's maxlength, which does not bind an address written by hand.
    const QString q = request.queryValue(QStringLiteral("q")).left(100);
    // toInt() gives 0 for a missing or non-numeric page, and qMax lifts that and negative numbers
    // to 1.
    const int page = qMax(1, request.queryValue(QStringLiteral("pagina")).toInt());
    QString body = QStringLiteral("<form method=\"get\" action=\"/membros\"><label for=\"q\">Documento ou nome</label>"
                                  "<input id=\"q\" name=\"q\" value=\"%1\" maxlength=\"100\"> "
                                  "<button type=\"submit\" id=\"buscar\">Buscar</button></form>")
                       .arg(Html::escape(q));
    if (!error.isEmpty())
        body += PageParts::error(error);
    // A blank query runs no search, so the first visit shows only the forms and no count.
    if (!q.trimmed().isEmpty()) {
        // The offset counts hits, not pages: page 3 skips (3 - 1) * 20 = 40 of them.
        const MemberHitPage hits = MemberSearch(site.store).find(q, (page - 1) * PageSize, PageSize);
        body += QStringLiteral("<p id=\"total\">%1 membro(s) encontrado(s).</p>").arg(hits.total);
        // A page past the end has no hits but still a total, so the count stays while the table is
        // left out.
        if (!hits.hits.isEmpty()) {
            body += QStringLiteral("<table id=\"membros\"><tr><th>Documento</th><th>Nome</th><th>Número</th>"
                                   "<th>Situação</th></tr>");
            for (const MemberHit& hit : hits.hits)
                body +=
                    QStringLiteral("<tr><td><a href=\"/membros/%1\">%2</a></td><td>%3</td><td>%4</td><td>%5</td></tr>")
                        .arg(Html::escape(hit.cpfcnpj), Html::escape(PageParts::memberDocument(hit.cpfcnpj, hit.tipo)),
                             Html::escape(hit.nome), Html::escape(hit.ident), Html::escape(hit.status));
            body += QStringLiteral("</table>");
        }
        const QString link = QStringLiteral("<a href=\"/membros?q=%1&amp;pagina=%2\">%3</a> ");
        const QString encoded = Html::escape(QString::fromLatin1(QUrl::toPercentEncoding(q)));
        if (page > 1)
            body += link.arg(encoded).arg(page - 1).arg(QStringLiteral("« Anteriores"));
        // Another page exists only if hits remain after this one: with 45 in total, page 2 ends at
        // 40 and gets the link, page 3 would end at 60 and does not.
        if (qint64(page) * PageSize < hits.total)
            body += link.arg(encoded).arg(page + 1).arg(QStringLiteral("Próximos »"));
    }
    // Viewers can search but get no addition form, in line with the role of the route that
    // receives it.
    if (request.session->role >= StaffRole::Operator)
        body += addForm(*request.session, request);
    return ConsoleReply::html(PageLayout::page(QStringLiteral("Membros"), request.session, body,
                                               notice(request.queryValue(QStringLiteral("feito")))),
                              status);
}

} // namespace

void addTo(ConsoleRouter& router, ConsoleSite& site)
{
    // The same path is registered twice, for showing and for posting, each with its own role.
    router.add(false, QStringLiteral("/membros"), StaffRole::Viewer,
               [&site](const ConsoleRequest& request, const QStringList&) { return searchPage(site, request); });
    router.add(true, QStringLiteral("/membros"), StaffRole::Operator,
               [&site](const ConsoleRequest& request, const QStringList&) {
                   MemberAdditionInput input;
                   // Only the document is converted from the way it was typed; the other fields go
                   // into the input as sent, for problem() to judge.
                   input.digits = PageParts::typedDocument(request.field(QStringLiteral("cpfcnpj")));
                   input.password = request.field(QStringLiteral("senha"));
                   MemberRecord& m = input.member;
                   m.nome = request.field(QStringLiteral("nome"));
                   m.email = request.field(QStringLiteral("email"));
                   // An empty answer becomes "N", one of the three letters the form's label
                   // allows.
                   m.sexo = request.field(QStringLiteral("sexo")).isEmpty() ? QStringLiteral("N")
                                                                            : request.field(QStringLiteral("sexo"));
                   m.nascimento = request.field(QStringLiteral("nascimento"));
                   m.cep = request.field(QStringLiteral("cep"));
                   m.ddd = request.field(QStringLiteral("ddd"));
                   m.fone = request.field(QStringLiteral("fone"));
                   const OperationProblem problem = MemberAddition::problem(input);
                   // Input that fails this check never reaches the store and is answered with 400,
                   // the form still filled in.
                   if (!problem.isNone())
                       return searchPage(site, request, PageParts::problemText(problem, captions()), 400);
                   const MemberAdditionResult result =
                       MemberAddition(site.store, ConsoleSite::actor(request)).run(input);
                   // Valid input can still fail in the operation, so its result is checked
                   // separately and decides the status.
                   if (!result.ok())
                       return searchPage(site, request, PageParts::problemText(result.problem, captions()),
                                         PageParts::statusOf(result));
                   // The address uses the document the operation returned, not the typed one. The
                   // text for "adicionado" is in the member page's notice().
                   return ConsoleReply::redirect(QStringLiteral("/membros/%1?feito=adicionado").arg(result.cpfcnpj));
               });
    router.add(true, MemberPage::pathPattern() + QStringLiteral("/remover"), StaffRole::Operator,
               [&site](const ConsoleRequest& request, const QStringList& captures) {
                   const OperationResult result =
                       MemberRemoval(site.store, ConsoleSite::actor(request)).run(captures[0]);
                   // A failed removal gets a refusal page instead of the record with the reason,
                   // unlike the changes handled by the member page.
                   if (!result.ok())
                       return ConsoleRouter::refusal(PageParts::statusOf(result),
                                                     PageParts::problemText(result.problem), request.session);
                   // The record's address no longer leads to a member, so the way back is the
                   // search page.
                   return ConsoleReply::redirect(QStringLiteral("/membros?feito=removido"));
               });
}

} // namespace MembersPage
