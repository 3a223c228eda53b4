// The desktop's settings file and records file: INI files, read a line at a
// time so that a player is told which line the game could not use.

#include "ui/escaped_word.h"
#include "ui/ini_file.h"
#include "ui/records.h"
#include "ui/settings.h"

namespace mc {

namespace {

constexpr const char* kSettingsHeading =
    "# Mazecaster's settings: what the player changed, written by the game as it changes.\n"
    "# See mazecaster(6) for every key.\n";
constexpr const char* kRecordsHeading =
    "# Mazecaster's records: the fewest frames from each level's start to its exit,\n"
    "# by level (and the level picture's path, for levels of your own) and texture set.\n";

// A record's name is a level's path: what the reading would take for the
// end of a name, a comment or a section is escaped.
constexpr std::string_view kNameBreaks = "=:;#[\n\r";

}  // namespace

// Settings: every line the game cannot use is said and skipped, and the
// rest still count.
Settings ParseSettings(const std::string& text, const SettingsWarning& warn) {
  SettingsReading settings(warn);
  ReadIni(text, {"a setting", "key = value"},
          {.value =
               [&](int line, std::string_view section, std::string_view name, std::string_view value) {
                 settings.Take(line, section, name, value);
                 return true;
               },
           .broken =
               [&](int line, const std::string& what) {
                 warn(line, what);
                 return true;
               }});
  return settings.Result();
}

std::string SettingsText(const Settings& s, const std::string& before) {
  return IniTextOver(before, kSettingsHeading, SettingValues(s));
}

SettingsForm IniSettingsForm() {
  return {ParseSettings, [](const std::string& now, const std::vector<KeptValue>& changes) {
            return IniTextOver(now, kSettingsHeading, changes);
          }};
}

// Records: the game wrote every line, so the first it cannot read makes
// the whole file suspect.
Expected<RecordTable, RecordsError> ParseRecords(const std::string& text) {
  RecordTable best;
  std::optional<RecordsError> error;
  ReadIni(text, {"a record", "level = frames"},
          {.value =
               [&](int line, std::string_view section, std::string_view level, std::string_view frames) {
                 const std::string name = UnescapedWord(level, kNameBreaks);
                 if (const auto wrong = TakeRecord(best, section, name, frames)) error = RecordsError{line, *wrong};
                 return !error;
               },
           .broken =
               [&](int line, const std::string& what) {
                 error = RecordsError{line, what};
                 return false;
               }});
  if (error) return Fail(*error);
  return best;
}

namespace {

std::vector<KeptValue> EscapedNames(std::vector<KeptValue> values) {
  for (KeptValue& v : values) v.name = EscapedWord(v.name, kNameBreaks);
  return values;
}

}  // namespace

std::string RecordsText(const RecordTable& best) { return IniText(kRecordsHeading, EscapedNames(RecordValues(best))); }

RecordsForm IniRecordsForm() {
  return {ParseRecords, [](const std::string& now, const std::vector<KeptValue>& changes) {
            return IniTextOver(now, kRecordsHeading, EscapedNames(changes));
          }};
}

}  // namespace mc
