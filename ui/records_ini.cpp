/*
 * Reads and writes the records table as INI text. ParseRecords passes each key line through
 * libinih to TakeRecord, and RecordsText writes the table back under a comment heading.
 * IniRecordsForm pairs the two.
 */
#include "ui/records.h"

// The desktop's records file, an INI file read with Debian's libinih.

#include <ini.h>

#include "ui/ini_text.h"

namespace mc {

namespace {

struct Reading {
  RecordTable best;
  RecordsError error;
};

// libinih calls this for each key. Returning 0 marks the line as failed, and only the first
// failure's words are kept for the error.
int OnRecord(void* user, const char* section, const char* name, const char* value) {
  Reading& r = *static_cast<Reading*>(user);
  if (const auto wrong = TakeRecord(r.best, section, name, value)) {
    if (r.error.what.empty()) r.error.what = *wrong;
    return 0;
  }
  return 1;
}

}  // namespace

std::optional<RecordTable> ParseRecords(const std::string& text, RecordsError* error) {
  Reading reading;
  ini_allow_multiline = false;
  const int result = ini_parse_string(text.c_str(), OnRecord, &reading);
  if (result == 0) return reading.best;
  if (error) {
    // ini_parse_string returns the first failing line's number, and that number becomes the
    // error's line.
    error->line = result;
    error->what = reading.error.what.empty() ? "cannot read the line" : reading.error.what;
  }
  return std::nullopt;
}

std::string RecordsText(const RecordTable& best) {
  const std::string heading =
      "# Mazecaster's records: the fewest frames from each level's start to its exit,\n"
      "# by level (and the level picture's path, for levels of your own) and texture set.\n";
  return IniText(heading, RecordValues(best));
}

RecordsForm IniRecordsForm() { return {ParseRecords, RecordsText}; }

}  // namespace mc
