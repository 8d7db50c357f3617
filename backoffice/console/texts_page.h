#pragma once

class ConsoleRouter;
struct ConsoleSite;

// "/textos": edits the published texts ("infotv.txt", "infopriv.txt", "infoprom.txt" and the
// partners' texts) with a preview, and publishes them as "publish" does.
namespace TextsPage {

void addTo(ConsoleRouter& router, ConsoleSite& site);

} // namespace TextsPage
