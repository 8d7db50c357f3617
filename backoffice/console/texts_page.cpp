/*
 * Answers "/textos" with a list of the texts and an editor for the chosen one. The reading route
 * loads a text from its file; the form route checks the submitted text, then previews or publishes
 * it. Both build their page with editorPage(), which shows whatever text it is handed, so a
 * refused submission comes back with the user's typing intact. A successful publication redirects
 * to the reading route, so that reloading the page does not publish again. The handlers keep a
 * reference to the site, which must outlive the router.
 */
#include "texts_page.h"

#include "console_router.h"
#include "console_site.h"
#include "html.h"
#include "page_layout.h"
#include "page_parts.h"

#include "backoffice/operations/partner_texts.h"
#include "backoffice/operations/text_publication.h"

namespace TextsPage {

namespace {

// Lists the three general texts first, then one entry per partner with a text, whose file name is
// derived from the partner's document. Each name serves both as the link's parameter and as its
// visible text, hence the repeated %1.
QString textList(ConsoleSite& site)
{
    QString html = QStringLiteral("<ul id=\"textos\">");
    const QList<std::pair<QString, QString>> general{
        {TextPublication::GeneralInformation, QStringLiteral("Informações gerais")},
        {TextPublication::Privacy, QStringLiteral("Política de privacidade")},
        {TextPublication::Promotions, QStringLiteral("Promoções")},
    };
    for (const auto& [name, label] : general)
        html += QStringLiteral("<li><a href=\"/textos?arquivo=%1\">%1</a> (%2)</li>")
                    .arg(Html::escape(name), Html::escape(label));
    for (const PartnerWithText& p : PartnerTexts(site.store, site.layout()).all())
        html += QStringLiteral("<li><a href=\"/textos?arquivo=%1\">%1</a> (%2)</li>")
                    .arg(Html::escape(PartnerTexts::fileName(p.partner.cpfcnpj)), Html::escape(p.partner.nome));
    return html + QStringLiteral("</ul>");
}

// The editor of `name` holding `text`, with the preview of `preview` when one was asked for.
ConsoleReply editorPage(ConsoleSite& site, const ConsoleRequest& request, const QString& name, const QString& text,
                        const QString& notice, const QString& error, int status, bool preview)
{
    QString body = error.isEmpty() ? QString() : PageParts::error(error);
    // Without a root the page still lists the texts and opens the editor; the warning appears up
    // front because publishing will end in a 409.
    if (site.root.isEmpty())
        body +=
            PageParts::error(QStringLiteral("O console foi iniciado sem --root: os textos não podem ser publicados."));
    body += textList(site);
    if (!name.isEmpty()) {
        body += QStringLiteral("<h2>%1</h2>").arg(Html::escape(name));
        if (preview)
            body +=
                QStringLiteral("<h3>Prévia</h3><pre class=\"preview\" id=\"previa\">%1</pre>").arg(Html::escape(text));
        // Relies on StaffRole being declared in rising order of rights. Below Operator the same
        // text area is shown read-only and outside a form, so there is nothing to submit.
        const bool operate = request.session->role >= StaffRole::Operator;
        // One arg() call with all three values replaces the markers in a single pass. Chained
        // calls would also replace a "%2" or "%3" that occurs in the text itself.
        const QString editor =
            QStringLiteral("<input type=\"hidden\" name=\"arquivo\" value=\"%1\">"
                           "<textarea id=\"texto\" name=\"texto\" %2>%3</textarea>")
                .arg(Html::escape(name), operate ? QString() : QStringLiteral("readonly"), Html::escape(text));
        // Both buttons are named "acao", so the value of the one pressed tells the form route
        // whether to preview or publish. The hidden "arquivo" field carries the name along.
        body += operate
            ? PageLayout::form(*request.session, QStringLiteral("/textos"),
                               editor
                                   + QStringLiteral("<p><button type=\"submit\" name=\"acao\" value=\"previa\" "
                                                    "id=\"previa-botao\">Prévia</button> "
                                                    "<button type=\"submit\" name=\"acao\" value=\"publicar\" "
                                                    "id=\"publicar\">Publicar</button></p>"))
            : editor;
    }
    return ConsoleReply::html(PageLayout::page(QStringLiteral("Textos"), request.session, body, notice), status);
}

} // namespace

void addTo(ConsoleRouter& router, ConsoleSite& site)
{
    router.add(false, QStringLiteral("/textos"), StaffRole::Viewer,
               [&site](const ConsoleRequest& request, const QStringList&) {
                   const QString name = request.queryValue(QStringLiteral("arquivo"));
                   // No name chosen yet: only the list is shown, without an editor.
                   if (name.isEmpty())
                       return editorPage(site, request, QString(), QString(), QString(), QString(), 200, false);
                   // The name comes from the address, so it is checked before read() uses it to
                   // reach a file.
                   if (!TextPublication::isEditableName(name))
                       return ConsoleRouter::refusal(404, QStringLiteral("Este texto não pode ser editado aqui."),
                                                     request.session);
                   QString error;
                   // An empty array is a value, while a failed read gives none. So without a root
                   // the editor opens empty with status 200, and with one an unreadable text gives
                   // status 500 and the reason.
                   const std::optional<QByteArray> bytes =
                       site.root.isEmpty() ? QByteArray() : TextPublication::read(site.layout(), name, &error);
                   return editorPage(site, request, name, bytes ? TextPublication::decode(*bytes) : QString(),
                                     request.queryValue(QStringLiteral("feito")) == QLatin1String("publicado")
                                         ? QStringLiteral("Texto publicado.")
                                         : QString(),
                                     bytes ? QString() : error, bytes ? 200 : 500, false);
               });
    router.add(
        true, QStringLiteral("/textos"), StaffRole::Operator,
        [&site](const ConsoleRequest& request, const QStringList&) {
            // The hidden field is still the browser's input, so the name goes through the same
            // check as in the reading route.
            const QString name = request.field(QStringLiteral("arquivo"));
            // Browsers send CR LF from a text area; the text is kept with LF until it is encoded.
            const QString text =
                request.field(QStringLiteral("texto")).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            if (!TextPublication::isEditableName(name))
                return ConsoleRouter::refusal(404, QStringLiteral("Este texto não pode ser editado aqui."),
                                              request.session);
            // The text is named by its file, the editor's heading.
            const PageParts::Captions captions{{QStringLiteral("text"), name}};
            OperationProblem problem;
            // A trial run whose bytes are dropped: only the problem matters here. It comes before
            // the choice of action, so a preview also reports a text that could not be published.
            if (!TextPublication::encode(text, &problem))
                return editorPage(site, request, name, text, QString(), PageParts::problemText(problem, captions), 400,
                                  false);
            // Only the exact value "publicar" publishes; a missing or unknown action falls back to
            // the preview, which changes nothing.
            if (request.field(QStringLiteral("acao")) != QLatin1String("publicar"))
                return editorPage(site, request, name, text, QString(), QString(), 200, true);
            // Placed after the preview, which needs no root. The short message here joins the
            // fuller one that editorPage() adds about the missing option.
            if (site.root.isEmpty())
                return editorPage(site, request, name, text, QString(), QStringLiteral("Nada publicado."), 409, false);
            const OperationResult result =
                TextPublication(site.layout(), &site.store, ConsoleSite::actor(request)).publishText(name, text);
            if (!result.ok())
                return editorPage(site, request, name, text, QString(),
                                  PageParts::problemText(result.problem, captions), PageParts::statusOf(result), false);
            // The "feito" mark makes the reading route show its fixed notice; the text is then
            // read back from the file rather than taken from the form.
            return ConsoleReply::redirect(QStringLiteral("/textos?arquivo=%1&feito=publicado").arg(name));
        });
}

} // namespace TextsPage
