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
// The display's answers are the session's, so a demo replays the same on
// any display.
// Events (k u m M p P x) belong to the innermost pump call that has begun
// and not returned. Lines starting with # are comments.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/display_modes.h"
#include "platform/expected.h"

namespace mc::demo {

inline constexpr std::string_view kMagic = "mazecaster-demo";
inline constexpr int kVersion = 1;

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

using Record = std::variant<PumpBegin, PumpEnd, KeyDown, KeyUp, Mouse, Close, Poll, Box, Start, File, Checkpoint, End,
                            DesktopWidth, ListedMode, ModeChange>;

// A record and the line of the file it was read from.
struct Entry {
  Record record;
  int line = 0;
};

bool IsEvent(const Record& record);
// The record as the file writes it.
std::string FormatRecord(const Record& record);
// The whole demo, checked for its header and the shape of every record.
Expected<std::vector<Entry>, std::string> ParseDemo(std::string_view text);

// Writes a demo as the session goes, a line at a time, so a session that is
// killed keeps everything up to its last frame.
class DemoWriter {
 public:
  // Creates or truncates the file; the error names it and says why not.
  static Expected<DemoWriter, std::string> Open(const std::string& path);
  DemoWriter(DemoWriter&& other) noexcept;
  DemoWriter& operator=(DemoWriter&&) = delete;
  DemoWriter(const DemoWriter&) = delete;
  ~DemoWriter();

  void Write(const Record& record);
  // Writes what is buffered; a failed write is reported once, on stderr.
  void Flush();

 private:
  DemoWriter(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
  std::FILE* file_;
  std::string path_;
  bool line_empty_ = true;
  bool failed_ = false;
};

}  // namespace mc::demo
