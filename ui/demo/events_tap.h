#pragma once
// The window's events and the pump they come through: each pump call is a
// bracket (D, I, W ... .) around the keys, clicks and closes it handed
// the game. One tap takes both services, the window and the pump, since an
// event belongs to the pump call it came in.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/event_pump.h"
#include "ui/demo/demo_session.h"
#include "ui/demo/tap.h"

namespace mc::demo {

// Both sides: the real window and pump behind.
class EventsTap : public ForwardingWindow, public EventPump {
 public:
  EventsTap(Window& window, EventPump& pump, WatchedGame& game) : ForwardingWindow(window), pump_(pump), game_(game) {}

 protected:
  EventPump& pump_;
  WatchedGame& game_;
};

// Recording: every event is written down before the game handles it.
class RecordingEvents final : public EventsTap {
 public:
  RecordingEvents(Window& window, EventPump& pump, DemoOut& out, const WaitClock& clock, WatchedGame& game)
      : EventsTap(window, pump, game), out_(out), clock_(clock) {}

  void SetHandlers(WindowHandlers handlers) override;
  void DoEvents() override;
  int PumpWhileIdle(int calls) override;
  void WaitEvents() override;

 private:
  // A click on a control is written by the control's name.
  Mouse MouseAt(bool down, int x, int y) const;
  // The demo could not be written and the player chose not to play on:
  // the game ends as if its window were closed.
  void EndIfWanted();

  DemoOut& out_;
  const WaitClock& clock_;
  std::function<void()> game_close_;
};

// Replaying: the game's handlers are the demo's to call, inside the pump
// call the demo has them in. The real window keeps only the desktop's
// close, which ends the replay, and the last word.
class ReplayingEvents final : public EventsTap {
 public:
  // `timed_ends`: the demo's title-screen runs and options-screen waits,
  // as OutlineDemo found them. `paced`: waits as long as the session did,
  // servicing the real window meanwhile; otherwise at full speed.
  ReplayingEvents(Window& window, EventPump& pump, DemoFeed& feed, WatchedGame& game,
                  std::vector<std::int32_t> timed_ends, bool paced)
      : EventsTap(window, pump, game), feed_(feed), timed_ends_(std::move(timed_ends)), paced_(paced) {}

  void SetHandlers(WindowHandlers handlers) override;
  // The demo's turns are recorded ones: the watcher keeps the pointer.
  void CapturePointer(bool /*captured*/) override {}
  void DoEvents() override;
  int PumpWhileIdle(int calls) override;
  void WaitEvents() override;

 private:
  // The pump call the game began must be the one the demo begins next;
  // returns the planned end of a title-screen run or options-screen wait.
  std::optional<long> Begin(PumpKind kind, const std::string& wanted);
  // The value on the end of the title-screen run or options-screen wait
  // just begun, for pacing; nothing when the demo was cut short before it.
  std::optional<long> NextPlannedEnd();
  // Hands the game the events of the pump call under way, to its end, and
  // returns the end's value.
  long DispatchToEnd();
  void Deliver(const Entry& entry);
  // Services the real window for about `ms`, in paced replays.
  void Linger(long ms);

  DemoFeed& feed_;
  std::vector<std::int32_t> timed_ends_;
  std::size_t timed_read_ = 0;  // the timed pump calls begun so far
  bool paced_;
  WindowHandlers game_handlers_;
};

}  // namespace mc::demo
