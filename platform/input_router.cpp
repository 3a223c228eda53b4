#include "platform/input_router.h"

namespace mc {

namespace {

bool InRange(int key, std::size_t size) { return key > 0 && static_cast<std::size_t>(key) < size; }

}  // namespace

bool InputRouter::Drain() {
  tapped_.fill(false);
  return HandleQueued();
}

bool InputRouter::HandleQueued() {
  bool any = false;
  // One at a time: a handler may run a whole game, whose pump drains the
  // rest in order.
  while (const auto event = queue_.Take()) {
    any = true;
    Handle(*event);
  }
  return any;
}

void InputRouter::Follow(const InputEvent& e) {
  switch (e.kind) {
    case InputKind::kKeyDown:
    case InputKind::kKeyUp:
      if (InRange(e.key, held_.size())) held_[static_cast<std::size_t>(e.key)] = e.kind == InputKind::kKeyDown;
      break;
    case InputKind::kKeysLost:
      held_.fill(false);
      break;
    case InputKind::kPadButton:
      pad_held_.set(PadIndex(e.button), e.down);
      break;
    default:
      break;
  }
}

void InputRouter::Tap(int game_key) {
  if (InRange(game_key, tapped_.size())) tapped_[static_cast<std::size_t>(game_key)] = true;
}

void InputRouter::Handle(const InputEvent& e) {
  Follow(e);
  // Copied before any call: a handler may run a whole game and come back.
  const WindowHandlers handlers = window_.Handlers();
  switch (e.kind) {
    case InputKind::kKeyDown:
      if (const int key = player_.KeyDown(e.Chord(), e.repeat)) {
        Tap(key);
        if (handlers.key_down) handlers.key_down(key, e.shift);
      }
      break;
    case InputKind::kKeyUp:
      if (const int key = player_.KeyUp(e.key); key && handlers.key_up) handlers.key_up(key);
      break;
    case InputKind::kPadButton:
      // A pad speaks the keyboard's language, past the player's bindings:
      // its buttons mean the game's own keys.
      if (const auto key = ToWindowKey(e.button)) {
        if (e.down) {
          Tap(key->virtual_key);
          if (handlers.key_down) handlers.key_down(key->virtual_key, key->shift);
        } else if (handlers.key_up) {
          handlers.key_up(key->virtual_key);
        }
      }
      break;
    case InputKind::kPointerDown:
    case InputKind::kPointerUp: {
      const auto& handler = e.kind == InputKind::kPointerDown ? handlers.mouse_down : handlers.mouse_up;
      if (handler) handler(e.x, e.y);
      window_.MarkDirty();
      break;
    }
    case InputKind::kPointerTurn:
      // Play's alone: motion that came while a box was up turns nothing.
      pointer_.Move(e.x);
      break;
    case InputKind::kCloseRequested:
      if (handlers.close_requested) handlers.close_requested();
      break;
    default:
      break;
  }
}

bool InputRouter::KeyHeld(int key) const { return InRange(key, held_.size()) && held_[static_cast<std::size_t>(key)]; }

std::int16_t InputRouter::GetKeyState(int virtualKey) {
  const bool held = (InRange(virtualKey, tapped_.size()) && tapped_[static_cast<std::size_t>(virtualKey)]) ||
                    player_.Holds(virtualKey, [this](int key) { return KeyHeld(key); }) ||
                    (pads_.holds_arrow && pads_.holds_arrow(virtualKey));
  return held ? kHeldKeyWord : 0;
}

int InputRouter::PollTurn() {
  return pointer_.Take(pads_.right_stick ? StickTurnUnits(pads_.right_stick()) : 0);
}

}  // namespace mc
