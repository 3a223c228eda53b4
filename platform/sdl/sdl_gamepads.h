#pragma once
// Gamepads on SDL's game-controller API, for playing from the sofa. A pad
// speaks the keyboard's language: its buttons become the virtual key
// presses the window's handlers and the message boxes already answer, and
// its d-pad and left stick hold the arrows that walking polls. So the game,
// and a demo recorded with a pad, never know a pad was there.

#include <SDL.h>

#include <bitset>
#include <optional>
#include <vector>

namespace mc {

// A stick pushed less than a quarter of the way is at rest: sticks rarely
// come back exactly to the centre, and a worn one rests well off it.
inline constexpr int kStickDeadZone = 32767 / 4;

// A key press a pad's button stands for.
struct PadKey {
  int virtual_key = 0;
  bool shift = false;
};

// The key press a pad's button makes in the game's window, if any: the
// d-pad is the arrows, A presses the focused control (Space), Start shows
// the options (S), Back quits (Esc), Y takes a screenshot (C), and the
// shoulders move between the options screen's controls (Shift+Tab, Tab).
std::optional<PadKey> ToWindowKey(SDL_GameControllerButton button);

// How a pad's button answers a message box.
enum class PadAnswer {
  kNone,
  kAccept,  // A: Yes, or OK
  kCancel,  // B: No, or OK where that is the only button
};
PadAnswer ToBoxAnswer(SDL_GameControllerButton button);

class SdlGamepads {
 public:
  using Buttons = std::bitset<SDL_CONTROLLER_BUTTON_MAX>;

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
  // The buttons held on any pad now.
  Buttons ButtonsDown() const;

 private:
  std::vector<SDL_GameController*> pads_;
};

}  // namespace mc
