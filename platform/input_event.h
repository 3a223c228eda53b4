#pragma once
// One input event, whatever the machine: each backend turns its native
// events (SDL's, the page's, a test's) into these and posts them to the
// input queue; the game's side drains the queue (platform/input_router.h).
// Nothing else of a backend's own events ever reaches the game.

#include <deque>
#include <optional>

#include "platform/gamepad_keys.h"
#include "platform/player_keys.h"

namespace mc {

enum class InputKind {
  kKeyDown,        // key, shift, alt, repeat
  kKeyUp,          // key
  kKeysLost,       // the window lost the keyboard: every key counts as let go
  kPointerDown,    // x, y: the main button, in the window's pixels
  kPointerUp,      // x, y
  kPointerTurn,    // x: sideways motion of the captured pointer, in counts
  kPadButton,      // button, down
  kCloseRequested  // the desktop asked the window to close
};

struct InputEvent {
  InputKind kind = InputKind::kKeysLost;
  int key = 0;  // the keyboard's key, as the game's virtual key codes number them
  bool shift = false;
  bool alt = false;
  bool repeat = false;  // a held key's repeat
  int x = 0, y = 0;
  PadButton button = PadButton::kA;
  bool down = false;

  static InputEvent KeyDown(int key, bool shift = false, bool alt = false, bool repeat = false) {
    InputEvent e{InputKind::kKeyDown};
    e.key = key, e.shift = shift, e.alt = alt, e.repeat = repeat;
    return e;
  }
  static InputEvent KeyUp(int key) {
    InputEvent e{InputKind::kKeyUp};
    e.key = key;
    return e;
  }
  static InputEvent Pointer(bool down, int x, int y) {
    InputEvent e{down ? InputKind::kPointerDown : InputKind::kPointerUp};
    e.x = x, e.y = y;
    return e;
  }
  static InputEvent PointerTurn(int counts) {
    InputEvent e{InputKind::kPointerTurn};
    e.x = counts;
    return e;
  }
  static InputEvent Pad(PadButton button, bool down) {
    InputEvent e{InputKind::kPadButton};
    e.button = button, e.down = down;
    return e;
  }
  static InputEvent Of(InputKind kind) { return InputEvent{kind}; }

  KeyChord Chord() const { return {key, alt}; }
};

// Events in the order they happened, from whoever posted them to whoever
// drains them. Handlers that run while the queue is drained (a nested
// game's pump) post and drain the same queue, so nothing is reordered.
class InputQueue {
 public:
  void Post(const InputEvent& event) { events_.push_back(event); }
  std::optional<InputEvent> Take() {
    if (events_.empty()) return std::nullopt;
    const InputEvent event = events_.front();
    events_.pop_front();
    return event;
  }
  bool Empty() const { return events_.empty(); }
  // What waits to be taken, oldest first.
  const std::deque<InputEvent>& Waiting() const { return events_; }

 private:
  std::deque<InputEvent> events_;
};

}  // namespace mc
