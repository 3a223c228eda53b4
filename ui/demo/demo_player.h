#pragma once
// Replays a demo: the game runs on services that hand it back, in order,
// what the recorded session consumed, each service behind its replaying
// tap. The real window still shows the game (and takes the desktop's
// close), but the player's own keys and clicks go nowhere. Whatever the
// game asks for that the demo does not hold next is a divergence: the
// replay stops, naming the frame and the line.

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/replay_boxes.h"
#include "ui/demo/boxes_tap.h"
#include "ui/demo/demo_file.h"
#include "ui/demo/demo_session.h"
#include "ui/demo/events_tap.h"
#include "ui/demo/files_tap.h"
#include "ui/demo/keys_tap.h"
#include "ui/demo/modes_tap.h"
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

class DemoPlayer final : private DemoFeed {
 public:
  // `outline` is what OutlineDemo found in the demo `reader` reads.
  DemoPlayer(const Platform& inner, DemoReader reader, DemoOutline outline, PlayOptions options);
  DemoPlayer(const DemoPlayer&) = delete;
  DemoPlayer& operator=(const DemoPlayer&) = delete;

  const Platform& Services() const { return services_; }
  // The game being replayed. Before Form_Load.
  void Attach(GForm& form);
  // The game has ended: throws Divergence unless the demo ends here too
  // (or the window was closed by the watcher).
  void Finish();

  // Frames presented, and the CRC-32 of the last view.
  long Frames() const { return game_.Frames(); }
  std::uint32_t LastViewCrc() const { return game_.LastViewCrc(); }
  // The titles of the boxes the game showed, in order ("" for the game's name).
  const std::vector<std::string>& BoxTitles() const { return boxes_.Titles(); }
  // The watcher closed the window before the demo's end.
  bool StoppedByWatcher() const { return stopped_ && !diverged_; }

 private:
  Entry Next(const std::string& wanted) override;
  [[noreturn]] void Diverge(const std::string& why) override;
  bool Stopped() const override { return stopped_; }
  void Stop() override { stopped_ = true; }
  std::string Where() const;

  DemoReader reader_;
  long line_ = 1;  // the line of the last entry read
  std::string name_;
  PlayerChoices choices_;  // the recorded player's, and whether the demo says so
  bool chosen_ = false;
  bool stopped_ = false;
  bool diverged_ = false;
  WatchedGame game_;
  ReplayingEvents events_;
  ReplayingKeys keys_;
  ReplayingBoxes boxes_;
  ReplayingFiles files_;
  ReplayingModes modes_;
  Platform services_;
};

}  // namespace mc::demo
