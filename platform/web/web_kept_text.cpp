#include "platform/web/web_kept_text.h"

#include "platform/web/web_page.h"

namespace mc {

Expected<std::optional<std::string>, std::string> WebKeptText::Read(Kept what) {
  auto text = web::ReadStored(KeyOf(what));
  if (!text) return Fail("cannot read " + Where(what) + ": " + text.error());
  return std::move(*text);
}

// The page runs the game on its one thread, and the browser keeps other
// tabs' writes out while it runs: the text read here is the text written
// over.
Expected<void, std::string> WebKeptText::Change(Kept what, const KeptChange& change) {
  const auto now = web::ReadStored(KeyOf(what));
  if (!now) return Fail("cannot read " + Where(what) + ": " + now.error());
  const auto text = change(*now);
  if (!text) return {};
  if (const auto stored = web::Store(KeyOf(what), *text); !stored)
    return Fail("cannot write " + Where(what) + ": " + stored.error());
  return {};
}

Expected<std::string, std::string> WebKeptText::SetAside(Kept what) {
  // Never over a text set aside before: that one holds records too.
  std::string aside = KeyOf(what) + ".broken";
  for (int n = 2;; ++n) {
    const auto taken = web::ReadStored(aside);
    if (!taken || !*taken) break;
    aside = KeyOf(what) + ".broken." + std::to_string(n);
  }
  if (const auto moved = web::MoveStored(KeyOf(what), aside); !moved)
    return Fail("cannot move " + Where(what) + " aside: " + moved.error());
  return aside + " (local storage)";
}

std::string WebKeptText::Where(Kept what) const { return KeyOf(what) + " (local storage)"; }

}  // namespace mc
