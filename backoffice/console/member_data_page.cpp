/*
 * Serves a member's export from one route in two forms: the JSON as a download, or the same JSON
 * laid out as HTML tables. Both come from a MemberExport run, so they cannot differ in structure.
 * The tables follow whatever keys the JSON holds, with keys and values escaped as they are
 * written.
 */
#include "member_data_page.h"

#include "console_router.h"
#include "console_site.h"
#include "html.h"
#include "member_page.h"
#include "page_layout.h"
#include "page_parts.h"

#include "backoffice/operations/member_export.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace MemberDataPage {

namespace {

QString valueText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isNull() || value.isUndefined())
        return {};
    // QJsonDocument takes only an array or an object at its top, so a number or boolean is wrapped
    // in an array and the brackets are cut off again: 12 becomes [12], then 12.
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// The export as tables: an object's keys as rows, an array's objects as rows under their keys.
QString tables(const QJsonObject& data)
{
    QString html;
    // Top-level plain values gather here, apart from html, so they end up in one table ahead of
    // the sections wherever their keys fall among the others.
    QString plain = QStringLiteral("<table>");
    for (auto it = data.begin(); it != data.end(); ++it) {
        if (it->isObject()) {
            html += QStringLiteral("<h2>%1</h2><table>").arg(Html::escape(it.key()));
            const QJsonObject object = it->toObject();
            for (auto field = object.begin(); field != object.end(); ++field)
                html += QStringLiteral("<tr><th>%1</th><td>%2</td></tr>")
                            .arg(Html::escape(field.key()), Html::escape(valueText(*field)));
            html += QStringLiteral("</table>");
        } else if (it->isArray()) {
            const QJsonArray rows = it->toArray();
            html += QStringLiteral("<h2>%1 (%2)</h2><table>").arg(Html::escape(it.key())).arg(rows.size());
            // The first row's keys are the columns of the whole table; a later row without one of
            // them gets an empty cell there.
            const QStringList keys = rows.isEmpty() ? QStringList() : rows.first().toObject().keys();
            html += QStringLiteral("<tr>");
            for (const QString& key : keys)
                html += QStringLiteral("<th>%1</th>").arg(Html::escape(key));
            html += QStringLiteral("</tr>");
            for (const QJsonValue& row : rows) {
                html += QStringLiteral("<tr>");
                for (const QString& key : keys)
                    html += QStringLiteral("<td>%1</td>").arg(Html::escape(valueText(row.toObject().value(key))));
                html += QStringLiteral("</tr>");
            }
            html += QStringLiteral("</table>");
        } else {
            plain += QStringLiteral("<tr><th>%1</th><td>%2</td></tr>")
                         .arg(Html::escape(it.key()), Html::escape(valueText(*it)));
        }
    }
    return plain + QStringLiteral("</table>") + html;
}

} // namespace

void addTo(ConsoleRouter& router, ConsoleSite& site)
{
    // The optional second group tells the two addresses apart: c[0] is the digits, the next
    // capture ".json" or nothing.
    const QString pattern = MemberPage::pathPattern() + QStringLiteral("/dados(\\.json)?");
    router.add(false, pattern, StaffRole::Viewer, [&site](const ConsoleRequest& request, const QStringList& c) {
        const MemberExportResult result = MemberExport(site.store, ConsoleSite::actor(request)).run(c[0]);
        // A refused export is answered as 404 here; other failures take the status the pages
        // share.
        if (!result.ok())
            return ConsoleRouter::refusal(
                result.outcome == OperationResult::Outcome::Refused ? 404 : PageParts::statusOf(result),
                PageParts::problemText(result.problem), request.session);
        const QJsonObject json = result.data.toJson();
        // value(1) gives an empty string even if the list ends before the optional group.
        if (!c.value(1).isEmpty()) {
            ConsoleReply reply =
                ConsoleReply::bytes("application/json", QJsonDocument(json).toJson(QJsonDocument::Indented));
            reply.headers.append({"Content-Disposition",
                                  QStringLiteral("attachment; filename=\"membro-%1.json\"").arg(c[0]).toLatin1()});
            return reply;
        }
        // The digits are filled in before the tables are joined on, so a "%1" in the member's data
        // is not replaced by them.
        return ConsoleReply::html(PageLayout::page(QStringLiteral("Dados do membro %1").arg(c[0]), request.session,
                                                   QStringLiteral("<p><a href=\"/membros/%1\">Voltar ao membro</a> · "
                                                                  "<a href=\"/membros/%1/dados.json\">JSON</a></p>")
                                                           .arg(c[0])
                                                       + tables(json)));
    });
}

} // namespace MemberDataPage
