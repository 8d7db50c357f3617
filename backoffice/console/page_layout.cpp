/*
 * Assembles the HTML around a console page's content. page() builds the menu when there is a
 * session, then puts title, menu, notice and body into one document; form() wraps a caller's
 * inputs in a POST form and adds the token field taken from the session, and the menu's own Sair
 * button goes through it. Plain texts are escaped here, while body, inner and extraAttributes go
 * in as markup, so callers escape the values inside them first.
 */
#include "page_layout.h"

#include "form_token.h"
#include "html.h"

namespace PageLayout {

QString page(const QString& title, const std::optional<StaffSession>& session, const QString& body,
             const QString& notice)
{
    QString menu;
    if (session) {
        // The numbers follow the order of the arguments, not the place in the markup: %4, the
        // Equipe link, comes before %1. Below Admin it becomes an empty string.
        menu =
            QStringLiteral("<nav><a href=\"/membros\">Membros</a> <a href=\"/parceiros\">Parceiros</a> "
                           "<a href=\"/textos\">Textos</a> <a href=\"/acessos\">Acessos</a> "
                           "<a href=\"/auditoria\">Auditoria</a> %4<span class=\"who\">%1 (%2)</span> %3</nav>")
                .arg(Html::escape(session->login), Html::escape(StaffRoles::label(session->role)),
                     form(*session, QStringLiteral("/sair"),
                          QStringLiteral("<button type=\"submit\" id=\"sair\">Sair</button>"),
                          QStringLiteral("class=\"inline\"")),
                     session->role >= StaffRole::Admin ? QStringLiteral("<a href=\"/equipe\">Equipe</a> ") : QString());
    }
    // All four values go into one arg() call, which replaces the markers in a single pass. With
    // chained calls, a title or body that itself holds "%2" would be filled in by a later value.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\">"
                          "<title>%1 · Zumlet</title><link rel=\"stylesheet\" href=\"/estilo.css\"></head>"
                          "<body><header><strong>Zumlet · Console</strong> %2</header><main><h1>%1</h1>%3%4</main>"
                          "</body></html>\n")
        .arg(Html::escape(title), menu,
             notice.isEmpty() ? QString()
                              : QStringLiteral("<p class=\"notice\" role=\"status\">%1</p>").arg(Html::escape(notice)),
             body);
}

QString form(const StaffSession& session, const QString& action, const QString& inner, const QString& extraAttributes)
{
    return QStringLiteral("<form method=\"post\" action=\"%1\" %2>%3%4</form>")
        .arg(Html::escape(action), extraAttributes, FormToken::field(session), inner);
}

QByteArray stylesheet()
{
    return QByteArrayLiteral(
        "body{font-family:sans-serif;margin:0;color:#1b1b1b;background:#f6f7f9}"
        "header{background:#0b2545;color:#fff;padding:.6em 1em}"
        "header strong{margin-right:1.2em}header a{color:#fff;margin-right:.8em}"
        "nav{display:inline}.who{margin:0 .8em;opacity:.85}"
        "main{padding:1em 1.5em;max-width:70em}"
        "table{border-collapse:collapse;margin:.5em 0}td,th{border:1px solid #ccd;padding:.25em .5em;text-align:left}"
        "form{margin:.5em 0}form.inline{display:inline}label{margin-right:.5em}"
        "input,select,textarea,button{font:inherit}textarea{width:100%;min-height:12em}"
        ".notice{background:#fff4ce;border:1px solid #e0c36a;padding:.5em}"
        ".error{background:#fde7e9;border:1px solid #d13438;padding:.5em}"
        "pre.preview{background:#fff;border:1px solid #ccd;padding:.5em;white-space:pre-wrap}"
        "svg{background:#fff;border:1px solid #ccd}\n");
}

} // namespace PageLayout
