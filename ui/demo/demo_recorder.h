#pragma once
// Records a session as a demo: the game runs on the real services, and
// everything it takes from them (events, polled keys, box answers, loaded
// pictures) is written down as it happens.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/platform.h"
#include "ui/demo/demo_file.h"
#include "ui/demo/demo_session.h"
#include "ui/gform.h"

namespace mc::demo {

struct RecordOptions {
  // How long every wait and box is written as standing, in ms, instead of
  // the time it took: a demo made without a player comes out the same each
  // time, and still gives a watcher a moment at each screen.
  std::optional<long> fixed_wait_ms;
};

class DemoRecorder {
 public:
  DemoRecorder(const Platform& inner, DemoWriter writer, RecordOptions options = {});
  ~DemoRecorder();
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
  class Pump;
  class Keys;
  class Boxes;
  class Files;
  class Modes;
  class RecordingWindow;
  using Clock = std::chrono::steady_clock;

  void Write(const Record& record);
  // After a pump call: when the demo could not be written and the player
  // chose not to play on, the game ends as if its window were closed.
  void EndIfAsked();
  Mouse MouseAt(bool down, int x, int y) const;
  Checkpoint CheckpointNow() const;
  long MillisecondsSince(Clock::time_point start) const;

  DemoWriter writer_;
  RecordOptions options_;
  MessageBoxes& real_boxes_;
  bool failure_told_ = false;
  bool end_asked_ = false;
  std::function<void()> game_close_;
  GForm* form_ = nullptr;
  LastView last_view_;
  std::unique_ptr<Pump> pump_;
  std::unique_ptr<Keys> keys_;
  std::unique_ptr<Boxes> boxes_;
  std::unique_ptr<Files> files_;
  std::unique_ptr<Modes> modes_;
  std::unique_ptr<RecordingWindow> window_;
  Platform services_;
};

}  // namespace mc::demo
