/*
 * Draws the daily counts as one self-contained SVG string. A first pass over the days finds each
 * series' maximum; the second appends a bar pair per day from left to right in list order, between
 * the heading and baseline and the closing tag. The image widens by 8 units a day, so 90 days give
 * 40 + 720 + 10 = 770, while its height stays 250.
 */
#include "activity_chart.h"

#include "html.h"

namespace ActivityChart {

QString svg(const QList<ActivityDay>& days)
{
    constexpr int barWidth = 8;
    constexpr int height = 200;
    constexpr int top = 20;
    constexpr int left = 40;
    const int width = left + int(days.size()) * barWidth + 10;
    // Both maxima start at 1 so that the division in the bar helper stays defined when a series is
    // all zeros or the list is empty.
    qint64 maxAccesses = 1;
    qint64 maxInvoices = 1;
    for (const ActivityDay& d : days) {
        maxAccesses = qMax(maxAccesses, d.accesses);
        maxInvoices = qMax(maxInvoices, d.invoices);
    }
    QString out = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"grafico\" role=\"img\" width=\"%1\" "
                                 "height=\"%2\" viewBox=\"0 0 %1 %2\"><title>Acessos e notas por dia</title>")
                      .arg(width)
                      .arg(height + top + 30);
    out += QStringLiteral("<text x=\"4\" y=\"14\" font-size=\"11\" fill=\"#0b2545\">acessos (máx. %1)</text>"
                          "<text x=\"160\" y=\"14\" font-size=\"11\" fill=\"#c05800\">notas (máx. %2)</text>")
               .arg(maxAccesses)
               .arg(maxInvoices);
    out += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#888\"/>")
               .arg(left)
               .arg(top + height)
               .arg(width - 5);
    // One series' bar of a day, its height scaled to the series' maximum, titled with its count.
    const auto bar = [&](int x, int w, qint64 count, qint64 max, const char* colour, const char* noun,
                         const QString& label) {
        // Integer division rounds down: 150 of a maximum of 300 gives height 100 and y = 120,
        // while 1 of 300 gives 0 and only the table shows that day's count.
        const int h = int(count * height / max);
        return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"><title>%6: %7 "
                              "%8</title></rect>")
            .arg(x)
            .arg(top + height - h)
            .arg(w)
            .arg(h)
            .arg(QLatin1String(colour), label)
            .arg(count)
            .arg(QLatin1String(noun));
    };
    for (int i = 0; i < days.size(); ++i) {
        const ActivityDay& d = days[i];
        const int x = left + i * barWidth;
        const QString label = Html::escape(d.day.toString(QStringLiteral("dd/MM")));
        out += bar(x, barWidth / 2, d.accesses, maxAccesses, "#0b2545", "acessos", label);
        // One unit narrower than its half, so a gap separates it from the next day's pair.
        out += bar(x + barWidth / 2, barWidth / 2 - 1, d.invoices, maxInvoices, "#c05800", "notas", label);
        if (d.day.day() == 1 || i == 0)
            out += QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"10\" fill=\"#333\">%3</text>")
                       .arg(x)
                       .arg(top + height + 14)
                       .arg(label);
    }
    return out + QStringLiteral("</svg>");
}

} // namespace ActivityChart
