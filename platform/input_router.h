#pragma once
// The game's side of the input queue, the same for every backend: it
// drains the queue once a pump call, keeps what is held, routes keys
// through the player's bindings (platform/player_keys.h) and pads through
// their meanings (platform/gamepad_keys.h), and calls the window's
// handlers. It is also the key state the game polls, so a press and the
// held keys it leaves are one story.
//
// A press counts for at least one frame: the game reads held keys once a
// frame, and a key that went down and up again between two frames (a quick
// tap, a touch the browser held back) is still held for the frame that
// drains it. A demo records what that frame polled, so it replays alike.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>

#include "platform/input_event.h"
#include "platform/keys.h"
#include "platform/pointer_turn.h"
#include "platform/window_drawing.h"

namespace mc {

// What a backend knows of its pads without events: SDL reads a pad's d-pad
// and sticks when asked, the page reports its sticks as they move.
struct PadState {
  // Whether a d-pad or a left stick holds this arrow key's direction.
  std::function<bool(int virtualKey)> holds_arrow;
  // How far a right stick stands sideways, -1 (left) to 1 (right).
  std::function<double()> right_stick;
};

class InputRouter final : public KeyState {
 public:
  InputRouter(InputQueue& queue, DrawingWindow& window, PlayerKeys& player)
      : queue_(queue), window_(window), player_(player) {}

  void SetPads(PadState pads) { pads_ = std::move(pads); }
  InputQueue& Queue() { return queue_; }
  PlayerKeys& Player() { return player_; }

  // A pump call: the presses the last one handled are forgotten, every
  // queued event is handled, posted meanwhile included. Whether any was.
  bool Drain();
  // Handles what is queued within the pump call under way.
  bool HandleQueued();
  // What is held follows the event, and nothing else happens: for a modal
  // loop that answers the event itself.
  void Follow(const InputEvent& event);

  // Whether the keyboard's key (a virtual key code) is down.
  bool KeyHeld(int key) const;
  bool PadButtonHeld(PadButton button) const { return pad_held_.test(PadIndex(button)); }

  // The game's key is held on a keyboard by any of the player's keys for
  // it, or by a pad, or went down in this pump call.
  std::int16_t GetKeyState(int virtualKey) override;
  int PollTurn() override;

 private:
  static constexpr std::size_t kKeyCodes = 256;
  static std::size_t PadIndex(PadButton button) { return static_cast<std::size_t>(button); }
  void Handle(const InputEvent& event);
  void Tap(int game_key);

  InputQueue& queue_;
  DrawingWindow& window_;
  PlayerKeys& player_;
  PadState pads_;
  std::array<bool, kKeyCodes> held_{};    // keyboard keys, by code
  std::array<bool, kKeyCodes> tapped_{};  // game keys that went down in this pump call
  std::bitset<std::size(kPadButtons)> pad_held_;
  PointerTurn pointer_;
};

}  // namespace mc
