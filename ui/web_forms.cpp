#include "ui/web_forms.h"

#include "platform/web/web_page.h"

namespace mc {

namespace {

// JSON has no lines: what is wrong is told without one.
constexpr int kNoLine = 0;

Settings ReadJsonSettings(const std::string& text, const SettingsWarning& warn) {
  const auto json = web::ValuesOfJson(text);
  if (!json) {
    warn(kNoLine, "cannot read the settings: " + json.error());
    return {};
  }
  SettingsReading reading(warn);
  for (const std::string& problem : json->problems) warn(kNoLine, problem);
  for (const KeptValue& v : json->values) reading.Take(kNoLine, v.section, v.name, v.value);
  return reading.Result();
}

Expected<RecordTable, RecordsError> ReadJsonRecords(const std::string& text) {
  const auto json = web::ValuesOfJson(text);
  std::string wrong;
  RecordTable best;
  if (!json) wrong = "cannot read the records: " + json.error();
  else if (!json->problems.empty()) wrong = json->problems.front();
  else
    for (const KeptValue& v : json->values)
      if (const auto not_one = TakeRecord(best, v.section, v.name, v.value); not_one && wrong.empty()) wrong = *not_one;
  if (wrong.empty()) return best;
  return Fail(RecordsError{kNoLine, wrong});
}

// The text kept now with only these values changed: another tab of the
// game, or the Settings panel, may have changed the rest since this run
// read it, and the last write of each value wins, never a whole stale
// copy. What cannot be read of the text now was said when it was read.
std::string JsonWithChanges(const std::string& now, const std::vector<KeptValue>& changes) {
  const auto json = web::ValuesOfJson(now.empty() ? std::string("{}") : now);
  return web::JsonOfValues(WithChanges(json ? json->values : std::vector<KeptValue>{}, changes));
}

}  // namespace

SettingsForm JsonSettingsForm() { return {ReadJsonSettings, JsonWithChanges}; }

RecordsForm JsonRecordsForm() { return {ReadJsonRecords, JsonWithChanges}; }

}  // namespace mc
