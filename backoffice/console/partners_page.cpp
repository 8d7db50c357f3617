/*
 * Serves the partner list and the two changes an operator can make on it: adding a partner and
 * altering a partner's discount and maximum. Both POST handlers take the same path: the typed
 * fields go through the operation's problem() check, run() is called only if that finds nothing,
 * and the answer is either a redirect with a code or the list again with the error. listPage()
 * draws the list in both cases, reading the partners anew. The inputs carry the operations' field
 * names, so captions() serves labels and error texts alike.
 */
#include "partners_page.h"

#include "console_router.h"
#include "console_site.h"
#include "html.h"
#include "page_layout.h"
#include "page_parts.h"

#include "backoffice/operations/partner_addition.h"
#include "backoffice/operations/partner_edit.h"
#include "backoffice/operations/partner_texts.h"
#include "exchange/decimal_text.h"

namespace PartnersPage {

namespace {

// Maps the code in the redirect's "feito" parameter to a fixed sentence. An unknown code gives an
// empty text, which page() leaves out, so text from the address is not shown.
QString notice(const QString& code)
{
    if (code == QLatin1String("adicionado"))
        return QStringLiteral("Parceiro adicionado.");
    if (code == QLatin1String("alterado"))
        return QStringLiteral("Parceiro alterado.");
    return {};
}

// The forms' captions, by the operations' names of the fields.
const PageParts::Captions& captions()
{
    // The keys must match both the input names used in listPage() and the field names the
    // operations report. Without its key here, an input gets an empty label and an error message
    // falls back to the bare field name.
    static const PageParts::Captions texts{
        {QStringLiteral("cpfcnpj"), QStringLiteral("CNPJ/CPF")},
        {QStringLiteral("nome"), QStringLiteral("Nome")},
        {QStringLiteral("percentual"), QStringLiteral("Desconto (%)")},
        {QStringLiteral("valormax"), QStringLiteral("Máximo por nota")},
        {QStringLiteral("logradouro"), QStringLiteral("Endereço")},
        {QStringLiteral("bairro"), QStringLiteral("Bairro")},
        {QStringLiteral("localidade"), QStringLiteral("Cidade")},
        {QStringLiteral("uf"), QStringLiteral("UF")},
    };
    return texts;
}

QString caption(const char* field)
{
    return captions().value(QLatin1String(field));
}

QString partnerRow(const PartnerWithText& p, const StaffSession& session, bool operate)
{
    const PartnerRecord& r = p.partner;
    const QString text = QStringLiteral("<a href=\"/textos?arquivo=%1\">%2</a>")
                             .arg(Html::escape(PartnerTexts::fileName(r.cpfcnpj)),
                                  p.published ? QStringLiteral("editar texto") : QStringLiteral("publicar texto"));
    QString edit;
    // Both inputs start from the stored values and are posted together, since PartnerEdit takes
    // the percentage and the maximum in one call. Changing one sends the other back as it was
    // formatted here.
    if (operate)
        edit = PageLayout::form(session, QStringLiteral("/parceiros/%1").arg(r.cpfcnpj),
                                PageParts::input(QStringLiteral("percentual"), caption("percentual"),
                                                 DecimalText::format(r.percentual), QStringLiteral("size=\"8\""))
                                    + PageParts::input(QStringLiteral("valormax"), caption("valormax"),
                                                       DecimalText::format(r.valorMax), QStringLiteral("size=\"10\""))
                                    + QStringLiteral("<button type=\"submit\">Alterar</button>"),
                                QStringLiteral("class=\"inline\""));
    // The last cell is written even when edit is empty, as for a viewer, so that the row keeps the
    // six columns of the header.
    return QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td></tr>")
        .arg(Html::escape(PageParts::companyDocument(r.cpfcnpj)), Html::escape(r.nome),
             Html::escape(DecimalText::format(r.percentual)), Html::escape(DecimalText::format(r.valorMax)), text,
             edit);
}

// Draws the list for the plain GET and for a refused change, which passes its error and status.
// The session is dereferenced at once, so the request must have one; the routes that call this are
// registered with a role.
ConsoleReply listPage(ConsoleSite& site, const ConsoleRequest& request, const QString& error = QString(),
                      int status = 200)
{
    const StaffSession& session = *request.session;
    const bool operate = session.role >= StaffRole::Operator;
    QString body = error.isEmpty() ? QString() : PageParts::error(error);
    body +=
        QStringLiteral("<table id=\"parceiros\"><tr><th>Documento</th><th>Nome</th><th>%</th><th>Máximo por nota</th>"
                       "<th>Texto</th><th></th></tr>");
    for (const PartnerWithText& p : PartnerTexts(site.store, site.layout()).all())
        body += partnerRow(p, session, operate);
    body += QStringLiteral("</table>");
    // This decides only what is drawn. The POST routes in addTo() name StaffRole::Operator
    // themselves, so a change of role has to be made in both places.
    if (operate) {
        // Each input named as the operation names its field, captioned and filled from the request.
        const auto field = [&](const char* name, const QString& attributes = QString()) {
            return PageParts::input(QLatin1String(name), caption(name), request.field(QLatin1String(name)), attributes);
        };
        body += QStringLiteral("<h2>Adicionar parceiro</h2>")
            + PageLayout::form(
                    session, QStringLiteral("/parceiros"),
                    QStringLiteral("<p>") + field("cpfcnpj") + field("nome") + field("percentual") + field("valormax")
                        + QStringLiteral("</p><p>") + field("logradouro") + field("bairro") + field("localidade")
                        + field("uf", QStringLiteral("size=\"2\""))
                        + QStringLiteral("</p><button type=\"submit\" id=\"adicionar-parceiro\">Adicionar</button>"));
    }
    return ConsoleReply::html(PageLayout::page(QStringLiteral("Parceiros"), request.session, body,
                                               notice(request.queryValue(QStringLiteral("feito")))),
                              status);
}

} // namespace

void addTo(ConsoleRouter& router, ConsoleSite& site)
{
    // The handlers keep a reference to site, which must therefore outlive the routes.
    router.add(false, QStringLiteral("/parceiros"), StaffRole::Viewer,
               [&site](const ConsoleRequest& request, const QStringList&) { return listPage(site, request); });
    router.add(true, QStringLiteral("/parceiros"), StaffRole::Operator,
               [&site](const ConsoleRequest& request, const QStringList&) {
                   PartnerAdditionInput input;
                   // The document loses its separators, so "11.222.333/0001-81" is passed on as
                   // "11222333000181". Percentage and maximum stay text here, with only outer
                   // blanks removed; name and address go in exactly as typed.
                   input.digits = PageParts::typedDocument(request.field(QStringLiteral("cpfcnpj")));
                   input.percentual = request.field(QStringLiteral("percentual")).trimmed();
                   input.valorMax = request.field(QStringLiteral("valormax")).trimmed();
                   input.partner.nome = request.field(QStringLiteral("nome"));
                   input.partner.logradouro = request.field(QStringLiteral("logradouro"));
                   input.partner.bairro = request.field(QStringLiteral("bairro"));
                   input.partner.localidade = request.field(QStringLiteral("localidade"));
                   input.partner.uf = request.field(QStringLiteral("uf"));
                   const OperationProblem problem = PartnerAddition::problem(input);
                   const OperationResult result = problem.isNone()
                       ? PartnerAddition(site.store, ConsoleSite::actor(request)).run(input)
                       : OperationResult::invalid(problem);
                   // A refused addition answers with the list under the status of its outcome, for
                   // example 400 when problem() found something. The add form is filled from the
                   // same request, so the typed values are not lost.
                   if (!result.ok())
                       return listPage(site, request, PageParts::problemText(result.problem, captions()),
                                       PageParts::statusOf(result));
                   return ConsoleReply::redirect(QStringLiteral("/parceiros?feito=adicionado"));
               });
    // The handler's c holds what the pattern captured: c[0] is the partner's 14 digits, which say
    // whom to change. The pattern admits no separators, so the row's form posts to the stored
    // digits and not to the formatted document.
    router.add(true, QStringLiteral("/parceiros/(\\d{14})"), StaffRole::Operator,
               [&site](const ConsoleRequest& request, const QStringList& c) {
                   const QString percentual = request.field(QStringLiteral("percentual")).trimmed();
                   const QString valorMax = request.field(QStringLiteral("valormax")).trimmed();
                   const OperationProblem problem = PartnerEdit::problem(percentual, valorMax);
                   const OperationResult result = problem.isNone()
                       ? PartnerEdit(site.store, ConsoleSite::actor(request)).run(c[0], percentual, valorMax)
                       : OperationResult::invalid(problem);
                   if (!result.ok())
                       return listPage(site, request, PageParts::problemText(result.problem, captions()),
                                       PageParts::statusOf(result));
                   return ConsoleReply::redirect(QStringLiteral("/parceiros?feito=alterado"));
               });
}

} // namespace PartnersPage
