#pragma once

class ConsoleRouter;
struct ConsoleSite;

// "/acessos": access counts and invoices credited per day for the last 90 days, as a chart
// above the table.
namespace ActivityPage {

void addTo(ConsoleRouter& router, ConsoleSite& site);

} // namespace ActivityPage
