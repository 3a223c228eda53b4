#pragma once
// Records a session as a demo: the game runs on the real services, each
// behind its recording tap, and everything it takes from them (events,
// polled keys, box answers, loaded pictures, the display) is written down
// as it happens.

#include <optional>
#include <string>

#include "platform/platform.h"
#include "ui/demo/boxes_tap.h"
#include "ui/demo/demo_file.h"
#include "ui/demo/demo_session.h"
#include "ui/demo/events_tap.h"
#include "ui/demo/files_tap.h"
#include "ui/demo/keys_tap.h"
#include "ui/demo/modes_tap.h"
#include "ui/gform.h"

namespace mc::demo {

struct RecordOptions {
  // How long every wait and box is written as standing, in ms, instead of
  // the time it took: a demo made without a player comes out the same each
  // time, and still gives a watcher a moment at each screen.
  std::optional<long> fixed_wait_ms;
};

class DemoRecorder final : private DemoOut {
 public:
  DemoRecorder(const Platform& inner, DemoWriter writer, RecordOptions options = {});
  DemoRecorder(const DemoRecorder&) = delete;
  DemoRecorder& operator=(const DemoRecorder&) = delete;

  // The services the game is to run on.
  const Platform& Services() const { return services_; }
  // The game being recorded: its controls name the clicks, its state goes
  // into the checkpoints, its player's choices open the demo. Before
  // Form_Load, with the choices made.
  void Attach(GForm& form);
  // The game has ended.
  void Finish();
  // Why the demo could not be written; empty while it could.
  const std::string& Failure() const { return writer_.Failure(); }

 private:
  void Write(const Record& record) override;
  bool EndWanted() override;

  DemoWriter writer_;
  MessageBoxes& real_boxes_;
  bool failure_told_ = false;
  bool end_wanted_ = false;
  WaitClock clock_;
  WatchedGame game_;
  RecordingEvents events_;
  RecordingKeys keys_;
  RecordingBoxes boxes_;
  RecordingFiles files_;
  RecordingModes modes_;
  Platform services_;
};

}  // namespace mc::demo
