#pragma once
// Replays a demo: the game runs on services that hand it back, in order,
// what the recorded session consumed. The real window still shows the game
// (and takes the desktop's close), but the player's own keys and clicks go
// nowhere. Whatever the game asks for that the demo does not hold next is
// a divergence: the replay stops, naming the frame and the line.

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/platform.h"
#include "platform/replay_boxes.h"
#include "ui/demo/demo_file.h"
#include "ui/demo/demo_session.h"
#include "ui/gform.h"

namespace mc::demo {

// Why a replay stopped before its end. Thrown, not returned: the game that
// departs may be several nested loops deep (a game started inside a game's
// pump, a box inside that), and none of them has a step to skip; unwinding
// them all to RunGame, which reports it and closes the window, is the way
// out every level of nesting already takes (platform/expected.h).
class Divergence : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PlayOptions {
  // The demo's name, for messages.
  std::string name;
  // Waits as long as the session did (title screen, options screen, boxes)
  // and services the real window meanwhile; false replays at full speed.
  bool paced = true;
  // Where a paced replay shows the boxes the demo answers; none: not shown.
  ReplayBoxes* boxes = nullptr;
};

class DemoPlayer {
 public:
  // `outline` is what OutlineDemo found in the demo `reader` reads.
  DemoPlayer(const Platform& inner, DemoReader reader, DemoOutline outline, PlayOptions options);
  ~DemoPlayer();
  DemoPlayer(const DemoPlayer&) = delete;
  DemoPlayer& operator=(const DemoPlayer&) = delete;

  const Platform& Services() const { return services_; }
  // The game being replayed. Before Form_Load.
  void Attach(GForm& form);
  // The game has ended: throws Divergence unless the demo ends here too
  // (or the window was closed by the watcher).
  void Finish();

  // Frames presented, and the CRC-32 of the last view.
  long Frames() const { return frames_; }
  std::uint32_t LastViewCrc() const { return last_view_.Crc(); }
  // The titles of the boxes the game showed, in order ("" for the game's name).
  const std::vector<std::string>& BoxTitles() const { return box_titles_; }
  // The watcher closed the window before the demo's end.
  bool StoppedByWatcher() const { return stopped_ && !diverged_; }

 private:
  class Pump;
  class Keys;
  class Boxes;
  class Files;
  class Modes;
  class PlaybackWindow;
  using Clock = std::chrono::steady_clock;

  // The next entry, or a divergence that says the demo ends here.
  Entry Next(const std::string& wanted);
  // Stops the replay and throws why, with where.
  [[noreturn]] void Diverge(const std::string& why);
  std::string Where() const;
  // The value on the end of the title-screen run or options-screen wait
  // just begun, for pacing; nothing when the demo was cut short before it.
  std::optional<long> NextPlannedEnd();
  // Hands the game the events of the pump call under way, to its end, and
  // returns the end's value.
  long DispatchToEnd();
  void Deliver(const Entry& entry);
  void VerifyCheckpoint(const Checkpoint& recorded);
  // Services the real window for about `ms`, in paced replays.
  void Linger(long ms);

  DemoReader reader_;
  DemoOutline outline_;
  std::size_t timed_read_ = 0;  // the timed pump calls begun so far
  long line_ = 1;               // the line of the last entry read
  PlayOptions options_;
  const Platform& inner_;
  GForm* form_ = nullptr;
  WindowHandlers game_handlers_;
  LastView last_view_;
  long frames_ = 0;
  std::vector<std::string> box_titles_;
  // Once stopped (closed by the watcher, or diverged) the game gets what
  // the real services give, so it can end in the usual way.
  bool stopped_ = false;
  bool diverged_ = false;
  std::unique_ptr<Pump> pump_;
  std::unique_ptr<Keys> keys_;
  std::unique_ptr<Boxes> boxes_;
  std::unique_ptr<Files> files_;
  std::unique_ptr<Modes> modes_;
  std::unique_ptr<PlaybackWindow> window_;
  Platform services_;
};

}  // namespace mc::demo
