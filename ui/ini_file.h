#pragma once
// The desktop's INI files (settings and records): read line by line, so
// that every line the game cannot use is named by its number, and written
// as the game writes them: a comment heading, the values before any
// section, then each section after a blank line. One reading of a line
// serves both, so the game reads back whatever it writes, however long.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kept_text.h"

namespace mc {

// What a file's lines hold, for telling a player what a broken line should
// have been: "a setting" written "key = value".
struct IniEntry {
  const char* what;
  const char* form;
};

struct IniReader {
  // Each value with its line number; false stops the reading there.
  std::function<bool(int line, std::string_view section, std::string_view name, std::string_view value)> value;
  // Each line that is neither a value nor blank, a comment or a section,
  // with what is wrong with it; false stops the reading there.
  std::function<bool(int line, const std::string& what)> broken;
};

void ReadIni(const std::string& text, IniEntry entry, const IniReader& reader);

// The text of `values` written over `before`, the file as it stands: each
// value takes the place of its line there, and every other line (the
// player's comments, blank lines, lines the game cannot use) stays as it
// is. A value without a line joins the end of its section, or a new one.
// Without a file before, the text is IniText's.
std::string IniTextOver(const std::string& before, const std::string& heading, const std::vector<KeptValue>& values);

inline std::string IniText(const std::string& heading, const std::vector<KeptValue>& values) {
  std::string text = heading;
  std::string section;
  for (const KeptValue& v : values) {
    if (v.section != section) {
      section = v.section;
      text += "\n[" + section + "]\n";
    }
    text += v.name + " = " + v.value + "\n";
  }
  return text;
}

}  // namespace mc
