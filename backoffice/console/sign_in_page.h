#pragma once

class ConsoleRouter;
class StaffSessions;
class Store;
struct ConsoleListen;

// "/entrar" (the sign-in form and its check), "/sair" (ends the session), the stylesheet, and
// "/" (to the members' page).
namespace SignInPage {

void addTo(ConsoleRouter& router, Store& store, StaffSessions& sessions, const ConsoleListen& listen);

} // namespace SignInPage
