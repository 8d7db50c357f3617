/*
 * Registers the read-only listing of the audit trail. Each request counts the entries, fetches one
 * page of 50 and adds links to the neighbouring pages, all from the page number in the query.
 */
#include "audit_page.h"

#include "console_router.h"
#include "console_site.h"
#include "html.h"
#include "page_layout.h"

#include "backoffice/operations/audit_trail.h"

namespace AuditPage {

void addTo(ConsoleRouter& router, ConsoleSite& site)
{
    router.add(
        false, QStringLiteral("/auditoria"), StaffRole::Viewer,
        [&site](const ConsoleRequest& request, const QStringList&) {
            constexpr int PageSize = 50;
            // toInt gives 0 for a missing or non-numeric value, and qMax lifts that and negatives
            // to page 1.
            const int page = qMax(1, request.queryValue(QStringLiteral("pagina")).toInt());
            AuditTrail trail(site.store);
            const qint64 total = trail.count();
            QString body =
                QStringLiteral("<p>%1 alteração(ões).</p><table id=\"auditoria\"><tr><th>Quando (UTC)</th><th>Quem</th>"
                               "<th>O quê</th><th>Sobre</th><th>Antes</th><th>Depois</th></tr>")
                    .arg(total);
            // Page 3 starts at offset 100. The six escaped texts go into one arg call, so a "%1"
            // inside an entry is not taken for a placeholder.
            for (const AuditEntry& e : trail.page((page - 1) * PageSize, PageSize))
                body += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td></tr>")
                            .arg(Html::escape(e.at.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))),
                                 Html::escape(e.who), Html::escape(e.what), Html::escape(e.subject),
                                 Html::escape(e.before), Html::escape(e.after));
            body += QStringLiteral("</table>");
            if (page > 1)
                body += QStringLiteral("<a href=\"/auditoria?pagina=%1\">« Mais recentes</a> ").arg(page - 1);
            // With 100 entries page 2 is the last (100 < 100 fails); with 101 it links to page 3.
            if (qint64(page) * PageSize < total)
                body += QStringLiteral("<a href=\"/auditoria?pagina=%1\">Mais antigas »</a>").arg(page + 1);
            return ConsoleReply::html(PageLayout::page(QStringLiteral("Auditoria"), request.session, body));
        });
}

} // namespace AuditPage
