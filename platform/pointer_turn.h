#pragma once
// Turning with the pointer and a pad's right stick, for every backend: both
// turn the player in whole angle units of the game's table (1920 a circle),
// so the player can face any angle the table has, not only the keys'
// 26-unit steps. What arrives between two frames is handed to the game at
// its next poll (KeyState::PollTurn).

#include <cstdint>

namespace mc {

// Two counts of pointer motion (pixels, or a mouse's own counts in SDL's
// relative mode) turn one unit, 0.1875 degrees: a full circle is 3840
// counts, 12 cm of an 800-dpi mouse, and a quarter turn 3 cm.
inline constexpr int kPointerCountsPerUnit = 2;
// A right stick pushed all the way turns as fast as a held arrow key, one
// key step a frame; pushed less, proportionally less, down to one unit.
inline constexpr int kStickTurnUnits = 26;

// The units one frame turns with the stick deflected by `share` (-1 full
// left to 1 full right): none inside the dead zone that the left stick has
// too, then in proportion to how far past it, rounded to whole units.
int StickTurnUnits(double share);

// Pointer motion gathered between polls, in counts. A count left over from
// a whole unit stays for the next poll, so slow motion turns too.
class PointerTurn {
 public:
  void Move(long counts) { pending_ += counts; }
  // The whole units gathered, and the stick's units of this frame with them.
  int Take(int stick_units = 0);

 private:
  std::int64_t pending_ = 0;
};

}  // namespace mc
