#pragma once

class ConsoleRouter;
struct ConsoleSite;

// "/auditoria": every change of the console and the command line, newest first, paged.
namespace AuditPage {

void addTo(ConsoleRouter& router, ConsoleSite& site);

} // namespace AuditPage
