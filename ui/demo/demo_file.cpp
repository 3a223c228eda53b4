#include "ui/demo/demo_file.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

namespace mc::demo {

namespace {

// Doubles with 17 significant digits read back to the same bits.
std::string ExactDouble(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string Hex32(std::uint32_t value) {
  char text[12];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(value));
  return text;
}

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The fields of one line, read left to right.
class Fields {
 public:
  Fields(std::string_view line, int number) : number_(number) {
    std::size_t at = 0;
    while (at < line.size()) {
      while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
      const std::size_t start = at;
      while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
      if (at > start) words_.emplace_back(line.substr(start, at - start));
    }
  }
  bool Done() const { return next_ == words_.size(); }
  // The next word, left where it is; empty at the end of the line.
  std::string_view Peek() const { return Done() ? std::string_view() : std::string_view(words_[next_]); }
  int Number() const { return number_; }

  Expected<std::string_view, std::string> Word(const char* what) {
    if (Done()) return Fail(Error(std::string("the record ends before its ") + what));
    return std::string_view(words_[next_++]);
  }
  Expected<long, std::string> Whole(const char* what, long lo, long hi) {
    auto word = Word(what);
    if (!word) return Fail(word.error());
    long value = 0;
    const auto [end, ec] = std::from_chars(word->data(), word->data() + word->size(), value);
    if (ec != std::errc() || end != word->data() + word->size() || value < lo || value > hi)
      return Fail(Error(std::string(what) + " '" + std::string(*word) + "' is not a whole number from " +
                        std::to_string(lo) + " to " + std::to_string(hi)));
    return value;
  }
  Expected<double, std::string> Real(const char* what) {
    auto word = Word(what);
    if (!word) return Fail(word.error());
    const std::string text(*word);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || errno != 0)
      return Fail(Error(std::string(what) + " '" + text + "' is not a number"));
    return value;
  }
  Expected<std::uint32_t, std::string> Crc(const char* what) {
    auto word = Word(what);
    if (!word) return Fail(word.error());
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(word->data(), word->data() + word->size(), value, 16);
    if (word->size() != 8 || ec != std::errc() || end != word->data() + word->size())
      return Fail(Error(std::string(what) + " '" + std::string(*word) + "' is not 8 hexadecimal digits"));
    return value;
  }
  std::string Error(const std::string& why) const { return "line " + std::to_string(number_) + ": " + why; }

 private:
  std::vector<std::string> words_;
  std::size_t next_ = 0;
  int number_;
};

constexpr long kMaxKey = 255;
constexpr long kMaxLong = 2147483647;

// Reads the record that starts with `letter`.
Expected<Record, std::string> ReadRecord(std::string_view letter, Fields& f) {
#define TAKE(var, expr)                      \
  auto var = (expr);                         \
  if (!var) return Fail(var.error())
  if (letter == "D") return Record{PumpBegin{PumpKind::kEvents}};
  if (letter == "I") return Record{PumpBegin{PumpKind::kIdle}};
  if (letter == "W") return Record{PumpBegin{PumpKind::kWait}};
  if (letter == ".") {
    // The value is there for idle runs and waits; a frame's end has none.
    long value = 0;
    if (const std::string_view next = f.Peek(); !next.empty() && next[0] >= '0' && next[0] <= '9') {
      TAKE(v, f.Whole("the pump's value", 0, kMaxLong));
      value = *v;
    }
    return Record{PumpEnd{value}};
  }
  if (letter == "k") {
    TAKE(key, f.Whole("key", 0, kMaxKey));
    TAKE(shift, f.Whole("shift", 0, 1));
    return Record{KeyDown{static_cast<int>(*key), *shift == 1}};
  }
  if (letter == "u") {
    TAKE(key, f.Whole("key", 0, kMaxKey));
    return Record{KeyUp{static_cast<int>(*key)}};
  }
  if (letter == "m" || letter == "M") {
    TAKE(name, f.Word("control"));
    return Record{Mouse{letter == "m", std::string(*name), 0, 0}};
  }
  if (letter == "p" || letter == "P") {
    TAKE(x, f.Whole("x", -kMaxLong, kMaxLong));
    TAKE(y, f.Whole("y", -kMaxLong, kMaxLong));
    return Record{Mouse{letter == "p", "", static_cast<int>(*x), static_cast<int>(*y)}};
  }
  if (letter == "x") return Record{Close{}};
  if (letter == "h") {
    TAKE(key, f.Whole("key", 0, kMaxKey));
    TAKE(word, f.Whole("key word", -32768, 32767));
    return Record{Poll{static_cast<int>(*key), static_cast<int>(*word)}};
  }
  if (letter == "b") {
    TAKE(answer, f.Whole("answer", 1, 7));
    TAKE(ms, f.Whole("time shown", 0, kMaxLong));
    return Record{Box{static_cast<int>(*answer), *ms}};
  }
  if (letter == "s") {
    TAKE(level, f.Whole("level", 1, 10));
    TAKE(set, f.Word("texture set"));
    TAKE(collision, f.Whole("collision", 0, 1));
    return Record{Start{static_cast<int>(*level), std::string(*set), *collision == 1}};
  }
  if (letter == "f") {
    TAKE(path, f.Word("path"));
    TAKE(crc, f.Crc("CRC"));
    return Record{File{std::string(*path), *crc}};
  }
  if (letter == "v") {
    TAKE(frame, f.Whole("frame", 0, kMaxLong));
    TAKE(x, f.Real("X"));
    TAKE(y, f.Real("Y"));
    TAKE(angle, f.Whole("angle", -kMaxLong, kMaxLong));
    TAKE(crc, f.Crc("view CRC"));
    return Record{Checkpoint{*frame, *x, *y, static_cast<int>(*angle), *crc}};
  }
  if (letter == "e") return Record{End{}};
  if (letter == "w") {
    TAKE(width, f.Whole("width", -kMaxLong, kMaxLong));
    return Record{DesktopWidth{static_cast<int>(*width)}};
  }
  if (letter == "l") {
    TAKE(n, f.Whole("mode number", 0, kMaxLong));
    if (f.Peek() == "-") {
      (void)f.Word("mode");
      return Record{ListedMode{static_cast<int>(*n), std::nullopt}};
    }
    TAKE(w, f.Whole("mode width", 0, kMaxLong));
    TAKE(h, f.Whole("mode height", 0, kMaxLong));
    TAKE(bits, f.Whole("bits per pixel", 0, kMaxLong));
    TAKE(hz, f.Whole("refresh rate", 0, kMaxLong));
    return Record{ListedMode{static_cast<int>(*n), DisplayMode{static_cast<int>(*w), static_cast<int>(*h),
                                                               static_cast<int>(*bits), static_cast<int>(*hz)}}};
  }
  if (letter == "c") {
    TAKE(result, f.Whole("result", -kMaxLong, kMaxLong));
    return Record{ModeChange{static_cast<int>(*result)}};
  }
#undef TAKE
  return Fail(f.Error("unknown record '" + std::string(letter) + "'"));
}

}  // namespace

bool IsEvent(const Record& record) {
  return std::holds_alternative<KeyDown>(record) || std::holds_alternative<KeyUp>(record) ||
         std::holds_alternative<Mouse>(record) || std::holds_alternative<Close>(record);
}

std::string FormatRecord(const Record& record) {
  return std::visit(
      Overloaded{
          [](const PumpBegin& r) -> std::string {
            return r.kind == PumpKind::kEvents ? "D" : r.kind == PumpKind::kIdle ? "I" : "W";
          },
          [](const PumpEnd& r) -> std::string { return r.value ? ". " + std::to_string(r.value) : "."; },
          [](const KeyDown& r) { return "k " + std::to_string(r.key) + (r.shift ? " 1" : " 0"); },
          [](const KeyUp& r) { return "u " + std::to_string(r.key); },
          [](const Mouse& r) {
            if (r.control.empty())
              return std::string(r.down ? "p " : "P ") + std::to_string(r.x) + " " + std::to_string(r.y);
            return std::string(r.down ? "m " : "M ") + r.control;
          },
          [](const Close&) -> std::string { return "x"; },
          [](const Poll& r) { return "h " + std::to_string(r.key) + " " + std::to_string(r.word); },
          [](const Box& r) { return "b " + std::to_string(r.answer) + " " + std::to_string(r.ms); },
          [](const Start& r) {
            return "s " + std::to_string(r.level) + " " + r.set + (r.collision ? " 1" : " 0");
          },
          [](const File& r) { return "f " + r.path + " " + Hex32(r.crc); },
          [](const Checkpoint& r) {
            return "v " + std::to_string(r.frame) + " " + ExactDouble(r.x) + " " + ExactDouble(r.y) + " " +
                   std::to_string(r.angle) + " " + Hex32(r.crc);
          },
          [](const End&) -> std::string { return "e"; },
          [](const DesktopWidth& r) { return "w " + std::to_string(r.width); },
          [](const ListedMode& r) {
            if (!r.mode) return "l " + std::to_string(r.n) + " -";
            return "l " + std::to_string(r.n) + " " + std::to_string(r.mode->width) + " " +
                   std::to_string(r.mode->height) + " " + std::to_string(r.mode->bits_per_pixel) + " " +
                   std::to_string(r.mode->refresh_rate);
          },
          [](const ModeChange& r) { return "c " + std::to_string(r.result); },
      },
      record);
}

Expected<std::vector<Entry>, std::string> ParseDemo(std::string_view text) {
  std::vector<Entry> entries;
  int number = 0;
  bool header = false;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    Fields f(line, number);
    if (f.Done() || line[0] == '#') continue;
    if (!header) {
      auto magic = f.Word("name");
      if (!magic || *magic != kMagic)
        return Fail("line " + std::to_string(number) + ": not a demo of this game (it starts with \"" +
                    std::string(line.substr(0, 40)) + "\", not \"" + std::string(kMagic) + "\")");
      auto version = f.Whole("version", 0, kMaxLong);
      if (!version) return Fail(version.error());
      if (*version != kVersion)
        return Fail(f.Error("a demo of version " + std::to_string(*version) + "; this game plays version " +
                            std::to_string(kVersion)));
      header = true;
      continue;
    }
    while (!f.Done()) {
      auto letter = f.Word("record");
      auto record = ReadRecord(*letter, f);
      if (!record) return Fail(record.error());
      entries.push_back({std::move(*record), number});
    }
  }
  if (!header) return Fail(std::string("the file is empty: a demo starts with \"") + std::string(kMagic) + " " +
                           std::to_string(kVersion) + "\"");
  return entries;
}

Expected<DemoWriter, std::string> DemoWriter::Open(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return Fail("cannot write the demo " + path + ": " + std::strerror(errno));
  DemoWriter writer(file, path);
  std::fprintf(file, "%s %d\n", std::string(kMagic).c_str(), kVersion);
  writer.Flush();
  return writer;
}

DemoWriter::DemoWriter(DemoWriter&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      path_(std::move(other.path_)),
      line_empty_(other.line_empty_),
      failed_(other.failed_) {}

DemoWriter::~DemoWriter() {
  if (!file_) return;
  if (!line_empty_) std::fputc('\n', file_);
  Flush();
  std::fclose(file_);
}

void DemoWriter::Write(const Record& record) {
  if (!file_) return;
  // A pump call starts a line, so a frame is a line; the line before it is
  // complete and goes to the file now.
  if (std::holds_alternative<PumpBegin>(record) && !line_empty_) {
    std::fputc('\n', file_);
    Flush();
  } else if (!line_empty_) {
    std::fputc(' ', file_);
  }
  std::fputs(FormatRecord(record).c_str(), file_);
  line_empty_ = false;
}

void DemoWriter::Flush() {
  if (std::fflush(file_) != 0 && !failed_) {
    failed_ = true;
    std::fprintf(stderr, "mazecaster: the demo %s cannot be written: %s\n", path_.c_str(), std::strerror(errno));
  }
}

}  // namespace mc::demo
