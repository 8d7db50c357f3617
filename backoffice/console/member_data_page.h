#pragma once

class ConsoleRouter;
struct ConsoleSite;

// "/membros/<digits>/dados" and ".../dados.json": everything the store keeps about a member,
// for the member's right of access ("member export"), as a readable page and as JSON.
namespace MemberDataPage {

void addTo(ConsoleRouter& router, ConsoleSite& site);

} // namespace MemberDataPage
