#include "ui/settings.h"

// The desktop's settings file, an INI file read with Debian's libinih.

#include <ini.h>

#include <cctype>
#include <cstring>
#include <string_view>

#include "ui/ini_text.h"

namespace mc {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Reading state: inih calls back with each value; the reader counts the
// lines it hands over, so the callback knows which line it is on, and
// lines that gave no value are looked at once the next is asked for.
struct Reading {
  std::string_view rest;
  int line = 0;               // the line last handed to inih
  bool line_used = false;     // it gave a value
  std::string line_text;
  const SettingsWarning* warn;
  SettingsReading* settings;

  void Warn(const std::string& what) const { (*warn)(line, what); }

  // A line inih passed over without a value: blank, a comment, a section,
  // or one it could not read.
  void CheckPassedLine() {
    if (line == 0 || line_used) return;
    const std::string_view text = Trimmed(line_text);
    if (text.empty() || text.front() == ';' || text.front() == '#') return;
    if (text.front() == '[' && text.find(']') != std::string_view::npos) return;
    Warn("cannot read '" + std::string(text.substr(0, 40)) + "': a setting is written key = value");
  }
};

// inih's fgets: one whole line a call. A line too long for its buffer is
// said to be broken and handed over empty.
char* ReadLine(char* buffer, int size, void* stream) {
  Reading& r = *static_cast<Reading*>(stream);
  r.CheckPassedLine();
  if (r.rest.empty()) return nullptr;
  const std::size_t end = r.rest.find('\n');
  const std::string_view line = r.rest.substr(0, end);
  r.rest = end == std::string_view::npos ? std::string_view() : r.rest.substr(end + 1);
  ++r.line;
  r.line_used = false;
  r.line_text = std::string(line);
  if (line.size() + 2 > static_cast<std::size_t>(size)) {
    r.line_used = true;
    r.Warn("the line is too long to be a setting");
    buffer[0] = '\0';
    return buffer;
  }
  std::memcpy(buffer, line.data(), line.size());
  buffer[line.size()] = '\n';
  buffer[line.size() + 1] = '\0';
  return buffer;
}

int OnValue(void* user, const char* section, const char* name, const char* value) {
  Reading& r = *static_cast<Reading*>(user);
  r.line_used = true;
  r.settings->Take(r.line, section, name, value);
  return 1;  // what was wrong is said already
}

}  // namespace

Settings ParseSettings(const std::string& text, const SettingsWarning& warn) {
  SettingsReading settings(warn);
  Reading reading;
  reading.rest = text;
  reading.warn = &warn;
  reading.settings = &settings;
  // An indented line is a setting of its own, not more of the line before.
  ini_allow_multiline = false;
  ini_parse_stream(ReadLine, &reading, OnValue, &reading);
  return settings.Result();
}

std::string SettingsText(const Settings& s) {
  const std::string heading =
      "# Mazecaster's settings: what the player changed, written by the game as it changes.\n"
      "# See mazecaster(6) for every key.\n";
  return IniText(heading, SettingValues(s));
}

SettingsForm IniSettingsForm() { return {ParseSettings, SettingsText}; }

}  // namespace mc
