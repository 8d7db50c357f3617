/*
 * Registers the page that shows the same 90 days twice, as a chart and as a table. Each request
 * queries the store afresh, hands the list to ActivityChart and then builds the rows from it.
 */
#include "activity_page.h"

#include "activity_chart.h"
#include "console_router.h"
#include "console_site.h"
#include "page_layout.h"
#include "page_parts.h"

namespace ActivityPage {

void addTo(ConsoleRouter& router, ConsoleSite& site)
{
    // The handler holds site by reference, so site must live as long as the router can call it.
    router.add(
        false, QStringLiteral("/acessos"), StaffRole::Viewer,
        [&site](const ConsoleRequest& request, const QStringList&) {
            const QList<ActivityDay> days = DailyActivity(site.store).lastDays(QDate::currentDate(), 90);
            QString body = QStringLiteral("<p>Os últimos 90 dias.</p>") + ActivityChart::svg(days);
            body += QStringLiteral(
                "<table id=\"dias\"><tr><th>Dia</th><th>Acessos</th><th>Notas creditadas</th><th>Crédito</th></tr>");
            // Walks the list backwards, so the table's first row is the chart's rightmost day.
            for (auto it = days.crbegin(); it != days.crend(); ++it)
                body += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>")
                            .arg(PageParts::day(it->day))
                            .arg(it->accesses)
                            .arg(it->invoices)
                            .arg(PageParts::reais(it->creditCents));
            body += QStringLiteral("</table>");
            return ConsoleReply::html(PageLayout::page(QStringLiteral("Acessos e notas"), request.session, body));
        });
}

} // namespace ActivityPage
