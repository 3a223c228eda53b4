#pragma once
// What a gamepad's buttons mean to the game, for every backend: a pad
// speaks the keyboard's language, so the game, and a demo recorded with a
// pad, never know a pad was there. The buttons are named by their place on
// the pad (A at the bottom of the four face buttons, Y at the top), which is
// how both SDL's game controllers and the browser's standard mapping name
// them.

#include <optional>

namespace mc {

enum class PadButton {
  kA,
  kB,
  kX,
  kY,
  kBack,
  kStart,
  kLeftShoulder,
  kRightShoulder,
  kDpadUp,
  kDpadDown,
  kDpadLeft,
  kDpadRight,
};

// The buttons a pad can report, in order: for loops and bit sets.
inline constexpr PadButton kPadButtons[] = {
    PadButton::kA,        PadButton::kB,          PadButton::kX,           PadButton::kY,
    PadButton::kBack,     PadButton::kStart,      PadButton::kLeftShoulder, PadButton::kRightShoulder,
    PadButton::kDpadUp,   PadButton::kDpadDown,   PadButton::kDpadLeft,    PadButton::kDpadRight,
};

// A stick pushed less than a quarter of the way is at rest: sticks rarely
// come back exactly to the centre, and a worn one rests well off it.
inline constexpr double kStickDeadZoneShare = 0.25;

// A key press a pad's button stands for.
struct PadKey {
  int virtual_key = 0;
  bool shift = false;
};

// The key press a pad's button makes in the game's window, if any: the
// d-pad is the arrows, A presses the focused control (Space), Start shows
// the options (S), Back quits (Esc), Y takes a screenshot (C), and the
// shoulders move between the options screen's controls (Shift+Tab, Tab).
std::optional<PadKey> ToWindowKey(PadButton button);

// The d-pad button that holds an arrow key, if the key is an arrow. The
// left stick holds the same arrows, pushed that way past the dead zone.
std::optional<PadButton> DpadButtonFor(int virtualKey);

// How a pad's button answers a message box.
enum class PadAnswer {
  kNone,
  kAccept,  // A: Yes, or OK
  kCancel,  // B: No, or OK where that is the only button
};
PadAnswer ToBoxAnswer(PadButton button);

}  // namespace mc
