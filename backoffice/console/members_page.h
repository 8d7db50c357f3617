#pragma once

class ConsoleRouter;
struct ConsoleSite;

// "/membros": finds members by document or part of the name, paged; an operator adds a member
// ("member add") and removes one ("member remove") there.
namespace MembersPage {

void addTo(ConsoleRouter& router, ConsoleSite& site);

} // namespace MembersPage
