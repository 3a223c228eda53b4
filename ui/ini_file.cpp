#include "ui/ini_file.h"

#include <ini.h>

#include <cctype>
#include <cstring>

namespace mc {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// inih calls back with each value but names no line, and passes over a line
// it cannot read with only a count at the end. So the reading hands inih one
// line at a time and counts them: a line that gave no value is looked at
// when inih asks for the next.
struct Reading {
  std::string_view rest;
  IniEntry entry{};
  const IniReader* reader = nullptr;
  int line = 0;            // the line last handed to inih
  bool line_used = false;  // it gave a value, or was said to be broken
  std::string line_text;
  bool stopped = false;

  void Broken(const std::string& what) {
    line_used = true;
    if (!reader->broken(line, what)) stopped = true;
  }

  // A line inih passed over without a value: blank, a comment, a section,
  // or one it could not read.
  void CheckPassedLine() {
    if (line == 0 || line_used) return;
    const std::string_view text = Trimmed(line_text);
    if (text.empty() || text.front() == ';' || text.front() == '#') return;
    if (text.front() == '[' && text.find(']') != std::string_view::npos) return;
    Broken("cannot read '" + std::string(text.substr(0, 40)) + "': " + entry.what + " is written " + entry.form);
  }
};

// inih's fgets: one whole line a call. A line too long for its buffer is
// said to be broken and handed over empty.
char* NextLine(char* buffer, int size, void* stream) {
  Reading& r = *static_cast<Reading*>(stream);
  r.CheckPassedLine();
  if (r.stopped || r.rest.empty()) return nullptr;
  const std::size_t end = r.rest.find('\n');
  const std::string_view line = r.rest.substr(0, end);
  r.rest = end == std::string_view::npos ? std::string_view() : r.rest.substr(end + 1);
  ++r.line;
  r.line_used = false;
  r.line_text = std::string(line);
  if (line.size() + 2 > static_cast<std::size_t>(size)) {
    r.Broken(std::string("the line is too long to be ") + r.entry.what);
    if (r.stopped) return nullptr;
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
  if (!r.reader->value(r.line, section, name, value)) r.stopped = true;
  return 1;  // what was wrong is said already
}

}  // namespace

void ReadIni(const std::string& text, IniEntry entry, const IniReader& reader) {
  Reading reading;
  reading.rest = text;
  reading.entry = entry;
  reading.reader = &reader;
  // An indented line is a value of its own, not more of the line before.
  ini_allow_multiline = false;
  ini_parse_stream(NextLine, &reading, OnValue, &reading);
}

}  // namespace mc
