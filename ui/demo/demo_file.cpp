/*
 * Reads and writes demos as text: a header line with the magic name and version, then records,
 * each a letter and its words, several to a line. DemoReader takes lines from a file or a string,
 * skips blank and '#' lines, checks the header once, and Next hands out one Entry at a time by
 * parsing words in place with Fields and ReadRecord. FormatRecord writes what ReadRecord reads,
 * and DemoWriter uses it, starting a new line at each pump begin and flushing each finished line.
 * OutlineDemo runs a whole demo through the reader to check its order and nesting and to gather
 * the values of the timed pumps.
 */
#include "ui/demo/demo_file.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "platform/quoted_text.h"
#include "ui/escaped_word.h"
#include "ui/setting_table.h"

namespace mc::demo {

namespace {

// Doubles with 17 significant digits read back to the same bits.
std::string ExactDouble(double value) {
  // Forty bytes hold any %.17g rendering: sign, 17 digits, point and exponent. Checkpoints compare
  // X and Y exactly, so they must read back to the same bits.
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Always zero-padded to eight lowercase digits, because Fields::Crc accepts exactly eight.
std::string Hex32(std::uint32_t value) {
  char text[12];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(value));
  return text;
}

// Lets the std::visit in FormatRecord take one lambda for each record type.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// A path is one word of its record: what would end the word or the line
// is escaped.
constexpr std::string_view kPathBreaks = " \t\n\r";

std::string LineError(long line, const std::string& why) { return "line " + std::to_string(line) + ": " + why; }

// The words of one line, read left to right where they stand: nothing is
// copied or listed, so a long line costs no more than its own text.
class Fields {
 public:
  // `at` is the reader's own word position held by reference, so a word taken here stays taken
  // across calls to Next on the same line.
  Fields(std::string_view line, long number, std::size_t& at) : line_(line), at_(at), number_(number) {}
  bool Done() const { return Peek().empty(); }
  // The next word, left where it is; empty at the end of the line.
  std::string_view Peek() const {
    // Works on a copy of the position, so peeking never moves it.
    std::size_t at = at_;
    while (at < line_.size() && IsSpace(line_[at])) ++at;
    std::size_t end = at;
    while (end < line_.size() && !IsSpace(line_[end])) ++end;
    return line_.substr(at, end - at);
  }

  Expected<std::string_view, std::string> Word(const char* what) {
    const std::string_view word = Peek();
    if (word.empty()) return Fail(Error(std::string("the record ends before its ") + what));
    // Too long a word is refused before any conversion is tried.
    if (word.size() > kMaxWordBytes)
      return Fail(Error("a word of " + std::to_string(word.size()) + " characters (\"" + QuoteStart(word) +
                        "\"), longer than any record holds"));
    // The word points into line_, so its end's offset is where the next word search starts.
    at_ = static_cast<std::size_t>(word.data() + word.size() - line_.data());
    return word;
  }
  Expected<long, std::string> Whole(const char* what, long lo, long hi) {
    auto word = Word(what);
    if (!word) return Fail(word.error());
    long value = 0;
    // from_chars takes no '+' and no blanks, and the end test rejects trailing text such as "12x".
    // A number such as 300 for a key fails the range test against kMaxKey.
    const auto [end, ec] = std::from_chars(word->data(), word->data() + word->size(), value);
    if (ec != std::errc() || end != word->data() + word->size() || value < lo || value > hi)
      return Fail(Error(std::string(what) + " '" + QuoteStart(*word) + "' is not a whole number from " +
                        std::to_string(lo) + " to " + std::to_string(hi)));
    return value;
  }
  Expected<double, std::string> Real(const char* what) {
    auto word = Word(what);
    if (!word) return Fail(word.error());
    // strtod needs a terminated string, so the word is copied first.
    const std::string text(*word);
    char* end = nullptr;
    // Cleared so that an ERANGE left over from earlier cannot be taken for an overflow of this
    // value.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || errno != 0)
      return Fail(Error(std::string(what) + " '" + QuoteStart(text) + "' is not a number"));
    return value;
  }
  Expected<std::uint32_t, std::string> Crc(const char* what) {
    auto word = Word(what);
    if (!word) return Fail(word.error());
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(word->data(), word->data() + word->size(), value, 16);
    // The length test also refuses a shorter word such as "ff", which from_chars would read as a
    // value.
    if (word->size() != 8 || ec != std::errc() || end != word->data() + word->size())
      return Fail(Error(std::string(what) + " '" + QuoteStart(*word) + "' is not 8 hexadecimal digits"));
    return value;
  }
  std::string Error(const std::string& why) const { return LineError(number_, why); }

 private:
  // '\n' is absent because lines are already split at it. '\r' counts as a blank, so lines ending
  // in CRLF read the same.
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

  std::string_view line_;
  std::size_t& at_;
  long number_;
};

constexpr long kMaxKey = 255;
// The largest value read for most counts; it fits an int, so the casts below keep the value.
constexpr long kMaxLong = 2147483647;

// Reads the record that starts with `letter`.
Expected<Record, std::string> ReadRecord(std::string_view letter, Fields& f) {
// Declares `var` from `expr` and, on failure, returns its error from ReadRecord. The macro is
// undefined after the last record.
#define TAKE(var, expr)                      \
  auto var = (expr);                         \
  if (!var) return Fail(var.error())
  if (letter == "D") return Record{PumpBegin{PumpKind::kEvents}};
  if (letter == "I") return Record{PumpBegin{PumpKind::kIdle}};
  if (letter == "W") return Record{PumpBegin{PumpKind::kWait}};
  if (letter == ".") {
    // The value is there for idle runs and waits; a frame's end has none.
    long value = 0;
    // Several records share a line, so the value is taken only when the next word starts with a
    // digit. In ". 3 k 5 0" the end's value is 3; in ". k 5 0" it is 0 and "k" starts the next
    // record.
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
  // A lowercase letter is a press and an uppercase one a release. The named-control form leaves x
  // and y at 0, and the coordinate form leaves the control empty; FormatRecord uses the control's
  // emptiness to choose between them.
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
    // The range of a signed 16-bit value.
    TAKE(word, f.Whole("key word", -32768, 32767));
    return Record{Poll{static_cast<int>(*key), static_cast<int>(*word)}};
  }
  if (letter == "b") {
    // The answers a box can give, from 1 to 7.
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
    // Unescaped with the same breaks that EscapedWord escapes when FormatRecord writes the path.
    return Record{File{UnescapedWord(*path, kPathBreaks), *crc}};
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
    // "-" in place of the width means the number names no mode; the dash is consumed so that it is
    // not read as a record.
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
  // Takes every word left on the line, so it must end its line; DemoWriter writes a newline right
  // after it.
  if (letter == "o") {
    // The rest of its line: the names of the choices that were on.
    Chosen chosen;
    while (!f.Done()) {
      TAKE(name, f.Word("choice"));
      if (!ChooseByName(*name, chosen.choices))
        return Fail(f.Error("unknown choice '" + QuoteStart(*name) + "' (this game knows " + ChoiceNamesText() + ")"));
    }
    return Record{chosen};
  }
  if (letter == "t") {
    TAKE(units, f.Whole("turn", -kMaxLong, kMaxLong));
    return Record{Turned{*units}};
  }
#undef TAKE
  // Any letter not matched above, including one of several characters such as "kk".
  return Fail(f.Error("unknown record '" + QuoteStart(letter) + "'"));
}

}  // namespace

// Only key presses, key releases, mouse records and the close record count as events.
bool IsEvent(const Record& record) {
  return std::holds_alternative<KeyDown>(record) || std::holds_alternative<KeyUp>(record) ||
         std::holds_alternative<Mouse>(record) || std::holds_alternative<Close>(record);
}

std::string FormatRecord(const Record& record) {
  // A PumpEnd with value 0 is written as a bare ".", which ReadRecord reads back as 0 because no
  // digit follows.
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
          [](const File& r) { return "f " + EscapedWord(r.path, kPathBreaks) + " " + Hex32(r.crc); },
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
          [](const Chosen& r) {
            std::string line = "o";
            for (const std::string_view name : ChoiceNames(r.choices)) line += " " + std::string(name);
            return line;
          },
          [](const Turned& r) { return "t " + std::to_string(r.units); },
      },
      record);
}

// A stranger's demo may hold escape sequences: shown, never passed on to
// the player's terminal or box.
std::string QuoteStart(std::string_view text) {
  // Text longer than kQuoteBytes is cut to that length and marked with "...". SafeText is applied
  // to whatever part is shown.
  if (text.size() <= kQuoteBytes) return SafeText(text);
  return SafeText(text.substr(0, kQuoteBytes)) + "...";
}

// A file reader starts with no text. Failure names the path and the reason from errno.
Expected<DemoReader, std::string> DemoReader::Open(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return Fail(path + ": " + std::strerror(errno));
  return DemoReader(file, "");
}

DemoReader DemoReader::FromText(std::string text) { return DemoReader(nullptr, std::move(text)); }

// The moved-from reader loses its file handle, so only one destructor closes it.
DemoReader::DemoReader(DemoReader&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      text_(std::move(other.text_)),
      text_at_(other.text_at_),
      line_text_(std::move(other.line_text_)),
      word_at_(other.word_at_),
      line_(other.line_),
      header_(other.header_),
      cut_(other.cut_) {}

DemoReader::~DemoReader() {
  if (file_) std::fclose(file_);
}

// Fills line_text_ with the next line, without its newline. kCut marks a last line that has no
// newline. A line longer than kMaxLineBytes is refused as kTooLong before it is stored.
DemoReader::LineRead DemoReader::ReadLine() {
  line_text_.clear();
  word_at_ = 0;
  if (!file_) {
    if (text_at_ >= text_.size()) return LineRead::kEnd;
    std::size_t end = text_.find('\n', text_at_);
    const bool cut = end == std::string::npos;
    if (cut) end = text_.size();
    if (end - text_at_ > kMaxLineBytes) return LineRead::kTooLong;
    line_text_.assign(text_, text_at_, end - text_at_);
    // Steps past the '\n'. After a cut last line this lands at size() + 1, and the test above then
    // reports the end.
    text_at_ = end + 1;
    return cut ? LineRead::kCut : LineRead::kLine;
  }
  for (;;) {
    // Reads one byte at a time until a newline or EOF.
    const int c = getc_unlocked(file_);
    if (c == '\n') return LineRead::kLine;
    if (c == EOF) {
      // EOF means either the end of the file or a read error; ferror tells them apart.
      if (std::ferror(file_)) return LineRead::kFailed;
      return line_text_.empty() ? LineRead::kEnd : LineRead::kCut;
    }
    // Tested before the push, so a line of exactly kMaxLineBytes followed by '\n' still reads.
    if (line_text_.size() == kMaxLineBytes) return LineRead::kTooLong;
    line_text_.push_back(static_cast<char>(c));
  }
}

Expected<std::optional<Entry>, std::string> DemoReader::Next() {
  for (;;) {
    // Rebuilt on every pass from the saved word position, so each record of a line starts where
    // the last one ended. Records are parsed only once the header has been read.
    Fields f(line_text_, line_, word_at_);
    if (header_ && !f.Done()) {
      const auto letter = f.Word("record");
      if (!letter) return Fail(letter.error());
      auto record = ReadRecord(*letter, f);
      if (!record) return Fail(record.error());
      return std::optional<Entry>(Entry{std::move(*record), line_});
    }
    const LineRead read = ReadLine();
    // An unfinished line before the header is still read as one, to say
    // what the file is.
    if (read == LineRead::kEnd || (read == LineRead::kCut && header_)) {
      // After the header, a last line without its newline counts as cut off while being written.
      // Its records are not returned, the demo ends here, and cut_ keeps that fact.
      cut_ = cut_ || read == LineRead::kCut;
      if (!header_)
        return Fail(std::string("the file is empty: a demo starts with \"") + std::string(kMagic) + " " +
                    std::to_string(kVersion) + "\"");
      return std::optional<Entry>();
    }
    ++line_;
    // A cut line before the header still goes on to be checked as the header.
    cut_ = read == LineRead::kCut;
    if (read == LineRead::kFailed) return Fail(LineError(line_, std::string("cannot be read: ") + std::strerror(errno)));
    if (read == LineRead::kTooLong)
      return Fail(LineError(line_, "longer than " + std::to_string(kMaxLineBytes) +
                                       " characters, more than a session writes in a line (it starts \"" +
                                       QuoteStart(line_text_) + "\")"));
    Fields line(line_text_, line_, word_at_);
    // Only a '#' in the first column makes a comment. Testing Done first makes the index safe,
    // because a line that is not done is not empty.
    if (line.Done() || line_text_[0] == '#') {
      line_text_.clear();  // a comment holds no records
      continue;
    }
    // The loop's top parses this line's records with a fresh Fields.
    if (header_) continue;  // its records are read at the top
    // The header must hold exactly the magic name and the matching version, with nothing after
    // them.
    auto magic = line.Word("name");
    if (!magic || *magic != kMagic)
      return Fail(LineError(line_, "not a demo of this game (it starts with \"" + QuoteStart(line_text_) +
                                       "\", not \"" + std::string(kMagic) + "\")"));
    auto version = line.Whole("version", 0, kMaxLong);
    if (!version) return Fail(version.error());
    if (*version != kVersion)
      return Fail(line.Error("a demo of version " + std::to_string(*version) + "; this game plays version " +
                             std::to_string(kVersion)));
    if (!line.Done())
      return Fail(line.Error("the header has more than its name and version (\"" + QuoteStart(line_text_) + "\")"));
    // Every later line is read for records.
    header_ = true;
  }
}

// Reads the whole demo. The choices may only be the first record, nothing may follow the end
// record, and every pump end must close an open begin. Pumps still open at the end are not an
// error.
Expected<DemoOutline, std::string> OutlineDemo(DemoReader reader) {
  DemoOutline outline;
  // Each open pump call, and where its end goes in timed_ends (or none).
  std::vector<std::optional<std::size_t>> open;
  long end_line = 0;
  // `first` counts records, not lines, so the choices must precede every record, including those
  // on the header's line.
  for (bool first = true;; first = false) {
    auto next = reader.Next();
    if (!next) return Fail(next.error());
    if (!*next) break;
    const Entry& entry = **next;
    if (const auto* chosen = std::get_if<Chosen>(&entry.record)) {
      // The game takes them before it starts; later they would be a
      // different game from the one recorded.
      if (!first)
        return Fail(LineError(entry.line, "the player's choices (\"" + QuoteStart(FormatRecord(entry.record)) +
                                              "\") come before every other record"));
      outline.choices = chosen->choices;
      outline.chosen = true;
      continue;
    }
    if (outline.ended)
      return Fail(LineError(entry.line, "\"" + QuoteStart(FormatRecord(entry.record)) +
                                            "\" after the end of the demo (line " + std::to_string(end_line) +
                                            "): a demo ends with its end record"));
    if (const auto* begin = std::get_if<PumpBegin>(&entry.record)) {
      if (open.size() == static_cast<std::size_t>(kMaxOpenPumps))
        return Fail(LineError(entry.line, "more than " + std::to_string(kMaxOpenPumps) +
                                              " pump calls open at once: the game plays at most " +
                                              std::to_string(kMaxNestedGames) + " games inside each other"));
      std::optional<std::size_t> timed;
      if (begin->kind != PumpKind::kEvents) {
        if (outline.timed_ends.size() == kMaxTimedPumps)
          return Fail(LineError(entry.line, "more than " + std::to_string(kMaxTimedPumps) +
                                                " waits on the title and options screens"));
        timed = outline.timed_ends.size();
        outline.timed_ends.push_back(-1);
      }
      open.push_back(timed);
    } else if (const auto* end = std::get_if<PumpEnd>(&entry.record)) {
      if (open.empty()) return Fail(LineError(entry.line, "a pump call ends that never began"));
      // Only timed pumps store their value; an events pump's end value is dropped.
      if (open.back()) outline.timed_ends[*open.back()] = static_cast<std::int32_t>(end->value);
      open.pop_back();
    } else if (std::holds_alternative<End>(entry.record)) {
      outline.ended = true;
      end_line = entry.line;
    }
  }
  return outline;
}

// Collects every entry of a text demo, stopping at the first error.
Expected<std::vector<Entry>, std::string> ParseDemo(std::string_view text) {
  DemoReader reader = DemoReader::FromText(std::string(text));
  std::vector<Entry> entries;
  for (;;) {
    auto next = reader.Next();
    if (!next) return Fail(next.error());
    if (!*next) return entries;
    entries.push_back(std::move(**next));
  }
}

Expected<DemoWriter, std::string> DemoWriter::Open(const std::string& path) {
  // The header is written and flushed at once, so a disk that cannot take it fails here, before
  // anything is recorded.
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return Fail("cannot write the demo " + path + ": " + std::strerror(errno));
  std::fprintf(file, "%s %d\n", std::string(kMagic).c_str(), kVersion);
  if (std::fflush(file) != 0) {  // a full disk: nothing to record on
    const int err = errno;
    std::fclose(file);
    return Fail("cannot write the demo " + path + ": " + std::strerror(err));
  }
  return DemoWriter(file, path);
}

DemoWriter::DemoWriter(DemoWriter&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      path_(std::move(other.path_)),
      line_empty_(other.line_empty_),
      failure_(std::move(other.failure_)) {}

DemoWriter::~DemoWriter() {
  if (!file_) return;
  // Finishes an open line, unless a write has already failed.
  if (!line_empty_ && failure_.empty()) std::fputc('\n', file_);
  Flush();
  std::fclose(file_);
}

// After a failure nothing more is written and the first failure's message stays.
void DemoWriter::Write(const Record& record) {
  if (!file_ || !failure_.empty()) return;
  // A pump call starts a line, so a frame is a line; the line before it is
  // complete and goes to the file now.
  if (std::holds_alternative<PumpBegin>(record) && !line_empty_) {
    std::fputc('\n', file_);
    Flush();
  } else if (!line_empty_) {
    // Records on one line are separated by a single space.
    std::fputc(' ', file_);
  }
  std::fputs(FormatRecord(record).c_str(), file_);
  line_empty_ = false;
  // The end record finishes its line at once: a reader takes a last line
  // without its newline for one cut off while it was written. The choices
  // hold the rest of theirs.
  if (std::holds_alternative<End>(record) || std::holds_alternative<Chosen>(record)) {
    std::fputc('\n', file_);
    line_empty_ = true;
    Flush();
  }
}

void DemoWriter::Flush() {
  if (!file_ || !failure_.empty()) return;
  // The first failed flush is stored and reported once on stderr. From then on every Write and
  // Flush returns at once.
  if (std::fflush(file_) != 0) {
    failure_ = "the demo " + path_ + " cannot be written: " + std::strerror(errno);
    std::fprintf(stderr, "mazecaster: %s\n", failure_.c_str());
  }
}

}  // namespace mc::demo
