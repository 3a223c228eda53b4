#pragma once
// A demo: what a session of the game consumed, in the order it consumed it,
// so that a replay feeding the same things back gets the same game. The
// file is text, one line a pump call (a frame, while playing):
//
//   mazecaster-demo 1
//   W                       the options screen waits on events...
//   m LevelO(10) M LevelO(10)
//   . 850                   ...its wait ended after 850 ms
//   W m cmdStart M cmdStart
//   f Real/1.bmp 8a1f03c2   a picture the game loaded, with its CRC-32
//   s 10 Real 1             a game started: level, texture set, collision
//   D . h 38 -128 h 40 0    a frame: the pump, then the keys it polled
//   v 812 41.5 3.2 96 5e0c11a7   before a box: frame, X, Y, Angle, view CRC
//   b 7 1200                the box's answer, after 1200 ms
//   e                       the game ended here
//
// Records, each a letter and its fields:
//   D, I, W        a pump call begins (DoEvents, an idle run, a wait)
//   . [N]          the innermost pump call returns (I: calls counted; W: ms)
//   k VK SHIFT     a key pressed          u VK      a key released
//   m NAME / M NAME  mouse down / up on the control NAME
//   p X Y / P X Y  mouse down / up on no control, in window pixels
//   x              the desktop asked the window to close
//   h VK WORD      the held-key word the game polled for a key
//   b ANSWER MS    a message box's answer, and how long it stood
//   s LEVEL SET C  a game started
//   f PATH CRC     a picture loaded, its path within the game's folder
//   v FRAME X Y ANGLE CRC  the game's state when a box came up
//   e              the game ended
//   w WIDTH        the desktop's width, as the game read it
//   l N W H BITS HZ  mode N of the display's list (l N - past its end)
//   c RESULT       the result of switching to the mode last listed
//   o NAME...      the player's choices that change play (by the settings'
//                  names, ui/setting_table.h), on a line of its own before any other
//                  record; a demo without one was played with neither
//   t UNITS        the angle units the pointer and the right stick turned,
//                  as the game polled them (with the pointer turning, a frame)
// The display's answers are the session's, so a demo replays the same on
// any display.
// Events (k u m M p P x) belong to the innermost pump call that has begun
// and not returned. Lines starting with # are comments.
//
// A demo may come from anyone, so it is read a line at a time and never
// held whole: a line, a word and the pump calls open at once are capped
// (below), and a message quotes at most the start of what it found.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/display_modes.h"
#include "platform/expected.h"
#include "ui/gform.h"

namespace mc::demo {

inline constexpr std::string_view kMagic = "mazecaster-demo";
inline constexpr int kVersion = 1;

// The longest line: one pump call's events. SDL queues at most 65,535
// events, each written in at most 26 characters, about 1.7 MB.
inline constexpr std::size_t kMaxLineBytes = 4u << 20;
// The longest word: a picture's path within the game, a folder name and a
// file name of at most 255 bytes each.
inline constexpr std::size_t kMaxWordBytes = 512;
// Pump calls open at once: the one each running game was started from,
// and the one the innermost game is in.
inline constexpr int kMaxOpenPumps = kMaxNestedGames + 1;
// Title-screen runs and options-screen waits, whose lengths a watched
// replay needs before it reaches their ends: 4 bytes each, 16 MB at most,
// where a session waits a few times a second at most.
inline constexpr std::size_t kMaxTimedPumps = 4u << 20;
// How much of a word or a line a message quotes.
inline constexpr std::size_t kQuoteBytes = 40;

// At most kQuoteBytes of `text`, with "..." where it was cut.
std::string QuoteStart(std::string_view text);

enum class PumpKind { kEvents, kIdle, kWait };

struct PumpBegin {
  PumpKind kind = PumpKind::kEvents;
};
struct PumpEnd {
  long value = 0;  // calls counted by an idle run, ms waited by a wait
};
struct KeyDown {
  int key = 0;
  bool shift = false;
};
struct KeyUp {
  int key = 0;
};
// A mouse button on a control (by its demo name), or on no control at a point.
struct Mouse {
  bool down = true;
  std::string control;  // empty: no control, at (x, y)
  int x = 0, y = 0;
};
struct Close {};
struct Poll {
  int key = 0;
  int word = 0;
};
struct Box {
  int answer = 0;
  long ms = 0;
};
struct Start {
  int level = 0;
  std::string set;
  bool collision = false;
};
struct File {
  std::string path;
  std::uint32_t crc = 0;
};
struct Checkpoint {
  long frame = 0;
  double x = 0, y = 0;
  int angle = 0;
  std::uint32_t crc = 0;
};
struct End {};
struct DesktopWidth {
  int width = 0;
};
struct ListedMode {
  int n = 0;
  std::optional<DisplayMode> mode;  // nothing: past the end of the list
};
struct ModeChange {
  int result = 0;
};
struct Chosen {
  PlayerChoices choices;
};
struct Turned {
  long units = 0;
};

using Record = std::variant<PumpBegin, PumpEnd, KeyDown, KeyUp, Mouse, Close, Poll, Box, Start, File, Checkpoint, End,
                            DesktopWidth, ListedMode, ModeChange, Chosen, Turned>;

// A record and the line of the file it was read from.
struct Entry {
  Record record;
  long line = 0;
};

bool IsEvent(const Record& record);
// The record as the file writes it.
std::string FormatRecord(const Record& record);

// Reads a demo's records in order, one line in memory at a time, from a
// file or from text. The header is checked at the first record.
class DemoReader {
 public:
  // The error names the file and says why it cannot be read.
  static Expected<DemoReader, std::string> Open(const std::string& path);
  static DemoReader FromText(std::string text);
  DemoReader(DemoReader&& other) noexcept;
  DemoReader& operator=(DemoReader&&) = delete;
  DemoReader(const DemoReader&) = delete;
  ~DemoReader();

  // The next record; nothing past the last. The error names the line.
  Expected<std::optional<Entry>, std::string> Next();
  // The line of the last record read, or of the last line read at the end.
  long Line() const { return line_; }
  // The last line has no newline: the session was cut off while writing
  // it (a full disk), so it is left unread, as if the demo ended before it.
  bool CutInALine() const { return cut_; }

 private:
  enum class LineRead { kLine, kCut, kEnd, kTooLong, kFailed };
  DemoReader(std::FILE* file, std::string text) : file_(file), text_(std::move(text)) {}
  LineRead ReadLine();

  std::FILE* file_;
  std::string text_;  // what is read when there is no file
  std::size_t text_at_ = 0;
  std::string line_text_;
  std::size_t word_at_ = 0;  // where the next word of line_text_ is looked for
  long line_ = 0;
  bool header_ = false;
  bool cut_ = false;
};

// What a replay needs before it starts, found by reading the whole demo.
struct DemoOutline {
  // For each title-screen run and options-screen wait (I, W), in order, the
  // value on its end; -1 where the demo was cut before it.
  std::vector<std::int32_t> timed_ends;
  // The demo has its end record; without one it was cut short.
  bool ended = false;
  // The player's choices the session was played with, and whether the demo
  // says so in its first record (old demos, and players who chose
  // neither, do not).
  PlayerChoices choices;
  bool chosen = false;
};

// Reads the whole demo once and checks it: the header, the shape of every
// record, each pump call's end closing one that began, no more pump calls
// open at once than games inside games can open, and nothing after the
// end record.
Expected<DemoOutline, std::string> OutlineDemo(DemoReader reader);

// The whole demo in memory, checked for its header and the shape of every
// record (not how they fit together, as OutlineDemo does): for tests and
// tools with demos of their own.
Expected<std::vector<Entry>, std::string> ParseDemo(std::string_view text);

// Writes a demo as the session goes, a line at a time, so a session that is
// killed keeps everything up to its last frame.
class DemoWriter {
 public:
  // Creates or truncates the file and writes the header; the error names
  // it and says why not (a full disk included).
  static Expected<DemoWriter, std::string> Open(const std::string& path);
  DemoWriter(DemoWriter&& other) noexcept;
  DemoWriter& operator=(DemoWriter&&) = delete;
  DemoWriter(const DemoWriter&) = delete;
  ~DemoWriter();

  void Write(const Record& record);
  // Writes what is buffered. Once a write fails (said once, on stderr)
  // nothing more is written: the demo ends cut where it failed, and
  // replays up to there.
  void Flush();
  // Why the demo could not be written; empty while it can.
  const std::string& Failure() const { return failure_; }

 private:
  DemoWriter(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
  std::FILE* file_;
  std::string path_;
  bool line_empty_ = true;
  std::string failure_;
};

}  // namespace mc::demo
