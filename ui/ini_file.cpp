#include "ui/ini_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "platform/quoted_text.h"

namespace mc {

namespace {

bool Space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && Space(text.front())) text.remove_prefix(1);
  while (!text.empty() && Space(text.back())) text.remove_suffix(1);
  return text;
}

// Where `text` stops at one of `ends`, or at a ';' after a space, which
// starts a comment at the end of a line.
std::size_t EndOf(std::string_view text, std::string_view ends) {
  bool after_space = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (ends.find(text[i]) != std::string_view::npos || (after_space && text[i] == ';')) return i;
    after_space = Space(text[i]);
  }
  return text.size();
}

enum class LineKind { kOther, kSection, kValue, kBroken };

// One line as the game reads it, and as it rewrites it: the same rules for
// both, so that whatever the game writes it reads back, and a rewrite finds
// each value where the reading found it. The rules are libinih's, which the
// game read with once: `;` or `#` starts a comment line, `[name]` a
// section, `name = value` or `name: value` a value, and ` ;` a comment at
// the end of a value. There is no limit on a line's length: the records
// name levels by their paths, which may be long.
struct IniLine {
  LineKind kind = LineKind::kOther;
  std::string_view section;  // the section it heads
  std::string_view name, value;
};

IniLine ReadLine(std::string_view raw) {
  const std::string_view text = Trimmed(raw);
  IniLine line;
  if (text.empty() || text.front() == ';' || text.front() == '#') return line;
  if (text.front() == '[') {
    const std::string_view inside = text.substr(1);
    const std::size_t end = EndOf(inside, "]");
    if (end == inside.size() || inside[end] != ']') {
      line.kind = LineKind::kBroken;
      return line;
    }
    line.kind = LineKind::kSection;
    line.section = inside.substr(0, end);
    return line;
  }
  const std::size_t split = EndOf(text, "=:");
  if (split == text.size() || (text[split] != '=' && text[split] != ':')) {
    line.kind = LineKind::kBroken;
    return line;
  }
  line.kind = LineKind::kValue;
  line.name = Trimmed(text.substr(0, split));
  const std::string_view rest = text.substr(split + 1);
  line.value = Trimmed(rest.substr(0, EndOf(rest, "")));
  return line;
}

// The file's lines: a byte order mark before the first is not part of it.
template <typename Each>
void EachLine(std::string_view text, Each each) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    each(++number, text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
}

// One line of a file being rewritten, with what the reading makes of it.
struct FileLine {
  std::string text;
  std::string section;  // the section it stands in, or heads
  std::optional<std::string> name, value;
  bool heading = false;
};

std::vector<FileLine> LinesOf(const std::string& text) {
  std::vector<FileLine> lines;
  std::string section;
  EachLine(text, [&](int, std::string_view raw) {
    FileLine line{std::string(raw), section, std::nullopt, std::nullopt, false};
    const IniLine read = ReadLine(raw);
    if (read.kind == LineKind::kSection) {
      section = line.section = std::string(read.section);
      line.heading = true;
    } else if (read.kind == LineKind::kValue) {
      line.name = std::string(read.name);
      line.value = std::string(read.value);
    }
    lines.push_back(std::move(line));
  });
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
  std::string section;
  bool stopped = false;
  EachLine(text, [&](int number, std::string_view raw) {
    if (stopped) return;
    const IniLine line = ReadLine(raw);
    switch (line.kind) {
      case LineKind::kOther:
        break;
      case LineKind::kSection:
        section = std::string(line.section);
        break;
      case LineKind::kValue:
        stopped = !reader.value(number, section, line.name, line.value);
        break;
      case LineKind::kBroken:
        stopped = !reader.broken(number, "cannot read " + QuotedText(Trimmed(raw)) + ": " + entry.what +
                                             " is written " + entry.form);
        break;
    }
  });
}

}  // namespace mc
