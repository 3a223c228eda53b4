#pragma once
// What the game keeps between visits in a browser: each text in the page's
// local storage, under mazecaster.settings and mazecaster.records (another
// set of levels' records under "mazecaster.records URL"). A
// storage the browser refuses (private browsing, a full quota) is an error
// the game reports and plays on without.

#include <optional>
#include <string>
#include <utility>

#include "platform/kept_text.h"

namespace mc {

class WebKeptText final : public KeptText {
 public:
  // The records under `records_key`.
  explicit WebKeptText(std::string records_key) : records_key_(std::move(records_key)) {}

  Expected<std::optional<std::string>, std::string> Read(Kept what) override;
  // The storage writes an item whole: a reader sees the old or the new.
  Expected<void, std::string> Change(Kept what, const KeptChange& change) override;
  // To mazecaster.records.broken, or .broken.2 and on when that is taken.
  Expected<std::string, std::string> SetAside(Kept what) override;
  std::string Where(Kept what) const override;

 private:
  std::string KeyOf(Kept what) const { return what == Kept::kSettings ? "mazecaster.settings" : records_key_; }

  std::string records_key_;
};

}  // namespace mc
