#pragma once

#include <QString>

class ConsoleRouter;
struct ConsoleSite;

// "/membros/<document digits>": one member's record (never its hash), card status, the ledger
// of a period with a new entry, invoices credited, access counts, the login's lock, the photo,
// and the member's personal data (export and erasure).
namespace MemberPage {

void addTo(ConsoleRouter& router, ConsoleSite& site);
// The record's path as a route's pattern, its one group the document's 11 or 14 digits.
QString pathPattern();

} // namespace MemberPage
