#include "ui/records.h"

#include <cstdio>

namespace mc {

namespace {

constexpr const char* kSection = "records";
// More frames than any level takes (two years at 35 a second): a figure
// past it was not written by the game.
constexpr long long kMostFrames = 2147483647;

// Kept for the player to look at, and a fresh start: a record lost is
// better than a game that will not start. Said once for each text set
// aside, which is never written over.
void SayBroken(KeptText& kept, const RecordsError& error) {
  const auto aside = kept.SetAside(Kept::kRecords);
  // The line where the text has lines; the page's JSON has none.
  // Appended rather than ":" + a temporary: GCC 12 warns falsely (-Wrestrict)
  // about the insert that the latter inlines.
  std::string where = kept.Where(Kept::kRecords);
  if (error.line > 0) where.append(":").append(std::to_string(error.line));
  std::fprintf(stderr, "mazecaster: %s: %s; the records start afresh (%s)\n", where.c_str(), error.what.c_str(),
               aside ? ("the old file is " + *aside).c_str() : aside.error().c_str());
}

}  // namespace

std::optional<std::string> TakeRecord(RecordTable& best, std::string_view section, std::string_view level,
                                      std::string_view frames) {
  long long value = 0;
  bool digits = !frames.empty() && frames.size() <= 12;
  for (const char c : frames) {
    if (c < '0' || c > '9') digits = false;
    else value = value * 10 + (c - '0');
  }
  if (section != kSection || level.empty() || !digits || value < 1 || value > kMostFrames)
    return "cannot read the record '" + std::string(level) + " = " + std::string(frames) + "'";
  best[std::string(level)] = static_cast<int>(value);
  return std::nullopt;
}

std::vector<KeptValue> RecordValues(const RecordTable& best) {
  std::vector<KeptValue> values;
  for (const auto& [level, frames] : best) values.push_back({kSection, level, std::to_string(frames)});
  return values;
}

Records::Records(KeptText& kept, RecordsForm form) : kept_(kept), form_(std::move(form)) {
  const auto text = ReadOrSay(kept_, Kept::kRecords, "playing without records");
  if (!text) return;
  auto best = form_.read(*text);
  if (best) {
    best_ = std::move(*best);
    return;
  }
  SayBroken(kept_, best.error());
}

std::optional<int> Records::Best(const std::string& level) const {
  const auto found = best_.find(level);
  if (found == best_.end()) return std::nullopt;
  return found->second;
}

RecordResult Records::Finished(const std::string& level, int frames) {
  RecordResult result{frames, Best(level)};
  if (result.best_before && frames >= *result.best_before) return result;
  best_[level] = frames;
  // Only this record, written over the file as it stands then: another
  // copy of the game may have set records of its own meanwhile, or a
  // better one for this level, which stays.
  const auto written = kept_.Change(
      Kept::kRecords, [form = form_, &kept = kept_, level, frames](const std::optional<std::string>& now) {
        std::string before = now.value_or("");
        if (now) {
          const auto kept_now = form.read(*now);
          if (!kept_now) {
            SayBroken(kept, kept_now.error());
            before.clear();
          } else if (const auto found = kept_now->find(level); found != kept_now->end() && found->second <= frames) {
            return std::optional<std::string>();
          }
        }
        return std::optional<std::string>(form.write(before, RecordValues({{level, frames}})));
      });
  // Said once: each level's end would say it again.
  if (!written && !write_failure_told_) {
    std::fprintf(stderr, "mazecaster: the records are not kept: %s\n", written.error().c_str());
    write_failure_told_ = true;
  }
  return result;
}

}  // namespace mc
