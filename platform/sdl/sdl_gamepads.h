#pragma once
// Gamepads on SDL's game-controller API, for playing from the sofa. A pad
// speaks the keyboard's language (platform/gamepad_keys.h): its buttons
// become the virtual key presses the window's handlers and the message
// boxes already answer, and its d-pad and left stick hold the arrows that
// walking polls.

#include <SDL.h>

#include <bitset>
#include <optional>
#include <vector>

#include "platform/gamepad_keys.h"

namespace mc {

// The dead zone in SDL's stick units.
inline constexpr int kStickDeadZone = static_cast<int>(32767 * kStickDeadZoneShare);

// The pad's button by its place, for the meanings every backend shares
// (platform/gamepad_keys.h); none for the buttons the game has no use for.
std::optional<PadButton> ToPadButton(SDL_GameControllerButton button);

class SdlGamepads {
 public:
  SdlGamepads() = default;
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // Opens a pad as it is plugged in (SDL also reports those present when
  // its game-controller part starts) and closes one as it is pulled out.
  // Every loop that takes SDL's events passes them here, so a pad plugged
  // in while a box is up works at once too.
  void Track(const SDL_Event& e);
  // How many pads are open.
  int Count() const { return static_cast<int>(pads_.size()); }
  // Whether any pad holds the arrow key's direction, on its d-pad or with
  // its left stick beyond the dead zone. False for every other key.
  bool HoldsArrow(int virtualKey) const;
  // How far the right stick is pushed sideways, -1 (left) to 1 (right): of
  // the pads open, the one pushed furthest.
  double RightStickShare() const;

 private:
  std::vector<SDL_GameController*> pads_;
};

}  // namespace mc
