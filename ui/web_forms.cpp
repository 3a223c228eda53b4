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

}  // namespace

SettingsForm JsonSettingsForm() {
  // The page's storage is the game's alone: written afresh.
  return {ReadJsonSettings, [](const Settings& s, const std::string&) { return web::JsonOfValues(SettingValues(s)); }};
}

RecordsForm JsonRecordsForm() {
  return {ReadJsonRecords, [](const RecordTable& best) { return web::JsonOfValues(RecordValues(best)); }};
}

}  // namespace mc
