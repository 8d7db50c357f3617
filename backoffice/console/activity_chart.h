#pragma once

#include "backoffice/operations/daily_activity.h"

#include <QList>
#include <QString>

// The chart of /acessos drawn on the server as SVG: one bar pair a day (accesses and invoices),
// each series scaled to its own maximum, with presentation attributes only (the page's
// Content-Security-Policy refuses inline styles).
namespace ActivityChart {

QString svg(const QList<ActivityDay>& days);

} // namespace ActivityChart
