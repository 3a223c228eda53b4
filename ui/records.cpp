#include "ui/records.h"

#include <ini.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace mc {

namespace {

constexpr const char* kSection = "records";
// More frames than any level takes (two years at 35 a second): a figure
// past it was not written by the game.
constexpr long kMostFrames = 2147483647;

struct Reading {
  std::map<std::string, int> best;
  RecordsError error;
};

int OnRecord(void* user, const char* section, const char* name, const char* value) {
  Reading& r = *static_cast<Reading*>(user);
  char* end = nullptr;
  errno = 0;
  const long frames = std::strtol(value, &end, 10);
  if (std::string(section) != kSection || *name == '\0' || end == value || *end != '\0' || errno != 0 || frames < 1 ||
      frames > kMostFrames) {
    if (r.error.what.empty()) r.error.what = std::string("cannot read the record '") + name + " = " + value + "'";
    return 0;
  }
  r.best[name] = static_cast<int>(frames);
  return 1;
}

}  // namespace

std::optional<std::map<std::string, int>> ParseRecords(const std::string& text, RecordsError* error) {
  Reading reading;
  ini_allow_multiline = false;
  const int result = ini_parse_string(text.c_str(), OnRecord, &reading);
  if (result == 0) return reading.best;
  if (error) {
    error->line = result;
    error->what = reading.error.what.empty() ? "cannot read the line" : reading.error.what;
  }
  return std::nullopt;
}

std::string RecordsText(const std::map<std::string, int>& best) {
  std::string text =
      "# Mazecaster's records: the fewest frames from each level's start to its exit,\n"
      "# by level (and the level picture's path, for levels of your own) and texture set.\n[";
  text += kSection;
  text += "]\n";
  for (const auto& [level, frames] : best) text += level + " = " + std::to_string(frames) + "\n";
  return text;
}

Records::Records(KeptText& kept) : kept_(kept) {
  const auto text = ReadOrSay(kept_, Kept::kRecords, "playing without records");
  if (!text) return;
  RecordsError error;
  if (auto best = ParseRecords(*text, &error)) {
    best_ = std::move(*best);
    return;
  }
  // Kept for the player to look at, and a fresh start: a record lost is
  // better than a game that will not start.
  const auto aside = kept_.SetAside(Kept::kRecords);
  std::fprintf(stderr, "mazecaster: %s:%d: %s; the records start afresh (%s)\n", kept_.Where(Kept::kRecords).c_str(),
               error.line, error.what.c_str(),
               aside ? ("the old file is " + *aside).c_str() : aside.error().c_str());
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
  if (const auto written = kept_.Write(Kept::kRecords, RecordsText(best_)); !written)
    std::fprintf(stderr, "mazecaster: the records are not kept: %s\n", written.error().c_str());
  return result;
}

}  // namespace mc
