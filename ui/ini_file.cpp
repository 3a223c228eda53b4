#include "ui/ini_file.h"

#include <ini.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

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

namespace {

// One line of a file being rewritten: a section's heading, a value, or
// anything else, as inih reads it.
struct FileLine {
  std::string text;
  std::string section;  // the section it stands in, or heads
  std::optional<std::string> name, value;
  bool heading = false;
};

std::vector<FileLine> LinesOf(const std::string& text) {
  std::vector<FileLine> lines;
  std::string section;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    FileLine line{text.substr(at, end - at), section, std::nullopt, std::nullopt, false};
    at = end + 1;
    const std::string_view trimmed = Trimmed(line.text);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') {
      // a blank line or a comment
    } else if (trimmed.front() == '[' && trimmed.find(']') != std::string_view::npos) {
      section = line.section = std::string(Trimmed(trimmed.substr(1, trimmed.find(']') - 1)));
      line.heading = true;
    } else if (const std::size_t split = trimmed.find_first_of("=:"); split != std::string_view::npos) {
      line.name = std::string(Trimmed(trimmed.substr(0, split)));
      line.value = std::string(Trimmed(trimmed.substr(split + 1)));
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

std::string IniTextOver(const std::string& before, const std::string& heading, const std::vector<KeptValue>& values) {
  if (Trimmed(before).empty()) return IniText(heading, values);
  std::vector<FileLine> lines = LinesOf(before);
  // Each value takes the first line of its name in its section that no
  // value took yet, in the order both are written.
  std::vector<KeptValue> left;
  std::vector<bool> taken(lines.size());
  for (const KeptValue& v : values) {
    bool placed = false;
    for (std::size_t i = 0; i < lines.size() && !placed; ++i) {
      FileLine& line = lines[i];
      if (taken[i] || !line.name || *line.name != v.name || line.section != v.section) continue;
      taken[i] = placed = true;
      if (*line.value != v.value) line.text = v.name + " = " + v.value;  // an unchanged line keeps its spacing
    }
    if (!placed) left.push_back(v);
  }
  // The rest after the last value of their section; where it has none,
  // after its heading, or for values before any section, before the first
  // heading, the comments just above it and the blank lines before those.
  for (const KeptValue& v : left) {
    std::optional<std::size_t> after;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].section == v.section && (lines[i].name || (lines[i].heading && !after))) after = i + 1;
    if (!after && v.section.empty()) {
      std::size_t i = 0;
      while (i < lines.size() && !lines[i].heading) ++i;
      const auto blank = [&](std::size_t at) { return Trimmed(lines[at].text).empty(); };
      while (i > 0 && !lines[i - 1].name && !blank(i - 1)) --i;  // the heading's own comments
      while (i > 0 && blank(i - 1)) --i;
      after = i;
    }
    if (!after) {
      lines.push_back({"", "", std::nullopt, std::nullopt, false});
      lines.push_back({"[" + v.section + "]", v.section, std::nullopt, std::nullopt, true});
      after = lines.size();
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*after),
                 FileLine{v.name + " = " + v.value, v.section, v.name, v.value, false});
  }
  std::string text;
  for (const FileLine& line : lines) text += line.text + "\n";
  return text;
}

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
