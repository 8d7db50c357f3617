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
    for (int i = 0; i < days.size(); ++i) {
        const ActivityDay& d = days[i];
        const int x = left + i * barWidth;
        const int a = int(d.accesses * height / maxAccesses);
        const int n = int(d.invoices * height / maxInvoices);
        out += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#0b2545\"><title>%5: %6 "
                              "acessos</title></rect>")
                   .arg(x)
                   .arg(top + height - a)
                   .arg(barWidth / 2)
                   .arg(a)
                   .arg(Html::escape(d.day.toString(QStringLiteral("dd/MM"))))
                   .arg(d.accesses);
        out += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#c05800\"><title>%5: %6 "
                              "notas</title></rect>")
                   .arg(x + barWidth / 2)
                   .arg(top + height - n)
                   .arg(barWidth / 2 - 1)
                   .arg(n)
                   .arg(Html::escape(d.day.toString(QStringLiteral("dd/MM"))))
                   .arg(d.invoices);
        if (d.day.day() == 1 || i == 0)
            out += QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"10\" fill=\"#333\">%3</text>")
                       .arg(x)
                       .arg(top + height + 14)
                       .arg(Html::escape(d.day.toString(QStringLiteral("dd/MM"))));
    }
    return out + QStringLiteral("</svg>");
}

} // namespace ActivityChart
