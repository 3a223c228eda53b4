/*
 * Each pump call becomes a bracket around the events it handed the game. Recording, SetHandlers
 * wraps the game's handlers so each event is written before the game gets it. Each pump call
 * writes its begin, runs the real pump, and then writes its end with a count or a wait in
 * milliseconds. Replaying, the game's handlers are kept for the demo to call: each pump call must
 * match the demo's begin, waits if paced, and then delivers the recorded events up to the end.
 */
#include "ui/demo/events_tap.h"

#include <algorithm>
#include <thread>

namespace mc::demo {

// ------------------------------------------------------------ recording

void RecordingEvents::SetHandlers(WindowHandlers handlers) {
  WindowHandlers recorded = handlers;
  // The key and close wrappers capture the DemoOut itself; the mouse ones capture this, since
  // MouseAt also reads the watched game.
  DemoOut& out = out_;
  if (handlers.key_down)
    recorded.key_down = [&out, h = handlers.key_down](int key, bool shift) {
      out.Write(KeyDown{key, shift});
      h(key, shift);
    };
  if (handlers.key_up)
    recorded.key_up = [&out, h = handlers.key_up](int key) {
      out.Write(KeyUp{key});
      h(key);
    };
  if (handlers.mouse_down)
    recorded.mouse_down = [this, h = handlers.mouse_down](int x, int y) {
      out_.Write(MouseAt(true, x, y));
      h(x, y);
    };
  if (handlers.mouse_up)
    recorded.mouse_up = [this, h = handlers.mouse_up](int x, int y) {
      out_.Write(MouseAt(false, x, y));
      h(x, y);
    };
  // Kept even when unset: EndIfWanted ends the game through it after a failed write, and does
  // nothing when there is none.
  game_close_ = handlers.close_requested;
  if (handlers.close_requested)
    recorded.close_requested = [&out, h = handlers.close_requested] {
      out.Write(demo::Close{});
      h();
    };
  inner_.SetHandlers(std::move(recorded));
}

void RecordingEvents::DoEvents() {
  out_.Write(PumpBegin{PumpKind::kEvents});
  pump_.DoEvents();
  out_.Write(PumpEnd{0});
  // Asked only after the end is written, so the bracket is closed before the game ends.
  EndIfWanted();
}

int RecordingEvents::PumpWhileIdle(int calls) {
  out_.Write(PumpBegin{PumpKind::kIdle});
  const int counted = pump_.PumpWhileIdle(calls);
  out_.Write(PumpEnd{counted});
  EndIfWanted();
  return counted;
}

void RecordingEvents::WaitEvents() {
  out_.Write(PumpBegin{PumpKind::kWait});
  const WaitClock::Clock::time_point start = WaitClock::Clock::now();
  pump_.WaitEvents();
  out_.Write(PumpEnd{clock_.MillisecondsSince(start)});
  EndIfWanted();
}

// A click on a control is written by its demo name with 0,0, so a replay clicks that control
// wherever it now sits. A click elsewhere, or before Attach, keeps its coordinates and has an
// empty name.
Mouse RecordingEvents::MouseAt(bool down, int x, int y) const {
  const ControlSet* controls = game_.Controls();
  const int id = controls ? controls->ControlAt(x, y) : kNoControl;
  if (id == kNoControl) return Mouse{down, "", x, y};
  return Mouse{down, DemoNameOf(*controls, id), 0, 0};
}

void RecordingEvents::EndIfWanted() {
  if (out_.EndWanted() && game_close_) game_close_();
}

// ------------------------------------------------------------ replaying

void ReplayingEvents::SetHandlers(WindowHandlers handlers) {
  game_handlers_ = handlers;
  WindowHandlers real;
  real.unload = handlers.unload;
  // The desktop's close stops the feed before the game hears it, so the game then ends on the real
  // services. The watcher's keys and clicks reach no handler.
  real.close_requested = [this] {
    feed_.Stop();
    if (game_handlers_.close_requested) game_handlers_.close_requested();
  };
  inner_.SetHandlers(std::move(real));
}

void ReplayingEvents::DoEvents() {
  Begin(PumpKind::kEvents, "to handle the window's events");
  if (paced_) pump_.DoEvents();
  DispatchToEnd();
}

int ReplayingEvents::PumpWhileIdle(int calls) {
  const std::optional<long> planned_end = Begin(PumpKind::kIdle, "to wait on the title screen");
  if (feed_.Stopped()) return calls;
  // Waits first, as long as the session did, then hands over what came.
  const long planned = std::clamp<long>(planned_end.value_or(calls), 1, calls);
  for (long done = 0; paced_ && done < planned && !feed_.Stopped();)
    done += pump_.PumpWhileIdle(static_cast<int>(planned - done));
  const long counted = DispatchToEnd();
  if (feed_.Stopped()) return calls;
  if (counted < 1 || counted > calls)
    feed_.Diverge("the title screen waits for at most " + std::to_string(calls) + " pumps, where the demo counts " +
                  std::to_string(counted));
  return static_cast<int>(counted);
}

void ReplayingEvents::WaitEvents() {
  const std::optional<long> planned_end = Begin(PumpKind::kWait, "to wait for the player");
  if (feed_.Stopped()) {
    if (paced_) pump_.WaitEvents();
    return;
  }
  Linger(planned_end.value_or(0));
  DispatchToEnd();
}

std::optional<long> ReplayingEvents::Begin(PumpKind kind, const std::string& wanted) {
  if (feed_.Stopped()) return std::nullopt;
  feed_.Expect<PumpBegin>("the game went on " + wanted, [kind](const PumpBegin& begin) { return begin.kind == kind; });
  // Only idle and wait brackets are timed, so each one takes the next value of timed_ends_ in
  // order.
  return kind == PumpKind::kEvents ? std::nullopt : NextPlannedEnd();
}

std::optional<long> ReplayingEvents::NextPlannedEnd() {
  if (timed_read_ >= timed_ends_.size()) return std::nullopt;
  const std::int32_t end = timed_ends_[timed_read_++];
  if (end < 0) return std::nullopt;
  return end;
}

long ReplayingEvents::DispatchToEnd() {
  while (!feed_.Stopped()) {
    const Entry entry = feed_.Next("the game handled the window's events");
    if (const auto* end = std::get_if<PumpEnd>(&entry.record)) return end->value;
    // Diverge throws, so a record inside a bracket that is not an event never reaches Deliver.
    if (!IsEvent(entry.record))
      feed_.Diverge("the game had handled the window's events, where the demo has " + Quoted(entry));
    Deliver(entry);
  }
  return 0;
}

void ReplayingEvents::Deliver(const Entry& entry) {
  const WindowHandlers& h = game_handlers_;
  if (const auto* key = std::get_if<KeyDown>(&entry.record)) {
    if (h.key_down) h.key_down(key->key, key->shift);
  } else if (const auto* key_up = std::get_if<KeyUp>(&entry.record)) {
    if (h.key_up) h.key_up(key_up->key);
  } else if (const auto* mouse = std::get_if<Mouse>(&entry.record)) {
    int x = mouse->x, y = mouse->y;
    // A named click lands on the centre of that control as the game now lays it out: a rect at
    // 10,20 sized 100x30 is clicked at 60,35.
    if (!mouse->control.empty()) {
      const ControlSet* controls = game_.Controls();
      if (!controls) feed_.Diverge("a click on " + QuoteStart(mouse->control) + " with no game to click in");
      const int id = ControlByDemoName(*controls, mouse->control);
      if (id == kNoControl)
        feed_.Diverge("the demo clicks " + QuoteStart(mouse->control) + ", a control the game does not have");
      if (!controls->IsShown(id)) feed_.Diverge("the demo clicks " + mouse->control + ", which is not on the screen");
      const Rect r = controls->WindowRect(id);
      x = r.x + r.w / 2;
      y = r.y + r.h / 2;
    }
    const auto& handler = mouse->down ? h.mouse_down : h.mouse_up;
    if (handler) handler(x, y);
  } else if (std::holds_alternative<demo::Close>(entry.record)) {
    if (h.close_requested) h.close_requested();
  }
}

void ReplayingEvents::Linger(long ms) {
  if (!paced_) return;
  using Clock = std::chrono::steady_clock;
  // Sleeps in steps of at most 20 ms between real DoEvents calls, so the window stays live and a
  // close ends the wait early.
  const Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
  while (!feed_.Stopped() && Clock::now() < until) {
    pump_.DoEvents();
    const auto left = until - Clock::now();
    std::this_thread::sleep_for(std::min<Clock::duration>(left, std::chrono::milliseconds(20)));
  }
}

}  // namespace mc::demo
