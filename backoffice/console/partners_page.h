#pragma once

class ConsoleRouter;
struct ConsoleSite;

// "/parceiros": the partner businesses with their published texts; an operator adds one and
// changes a partner's percentage and maximum.
namespace PartnersPage {

void addTo(ConsoleRouter& router, ConsoleSite& site);

} // namespace PartnersPage
