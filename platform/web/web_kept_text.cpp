#include "platform/web/web_kept_text.h"

#include "platform/web/web_page.h"

namespace mc {

Expected<std::optional<std::string>, std::string> WebKeptText::Read(Kept what) {
  auto text = web::ReadStored(KeyOf(what));
  if (!text) return Fail("cannot read " + Where(what) + ": " + text.error());
  return std::move(*text);
}

Expected<void, std::string> WebKeptText::Write(Kept what, const std::string& text) {
  if (const auto stored = web::Store(KeyOf(what), text); !stored)
    return Fail("cannot write " + Where(what) + ": " + stored.error());
  return {};
}

Expected<std::string, std::string> WebKeptText::SetAside(Kept what) {
  const std::string aside = KeyOf(what) + ".broken";
  if (const auto moved = web::MoveStored(KeyOf(what), aside); !moved)
    return Fail("cannot move " + Where(what) + " aside: " + moved.error());
  return aside + " (local storage)";
}

std::string WebKeptText::Where(Kept what) const { return KeyOf(what) + " (local storage)"; }

}  // namespace mc
