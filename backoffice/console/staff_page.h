#pragma once

class ConsoleRouter;
struct ConsoleSite;

// "/equipe", for admins: the console accounts, a new account and disabling one ("staff add",
// "staff disable").
namespace StaffPage {

void addTo(ConsoleRouter& router, ConsoleSite& site);

} // namespace StaffPage
