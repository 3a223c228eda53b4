#pragma once
// Player movement and collision: once a frame, the arrow keys
// step and turn the player, and a step into an exit cell or off the map ends
// the level.

#include <optional>

#include "core/game_state.h"
#include "platform/keys.h"

namespace mc {

inline constexpr double kStepDivisor = 10.0;  // a step is about 0.1 cell
inline constexpr Integer kTurnStep = 26;      // 4.875 degrees
inline constexpr Integer kWrapPoint = 1760;   // 330 degrees, not a full turn
inline constexpr int kForwardOffset = 480;    // the tables are read at Angle + 480

// What one call of MovePlayer did, for whoever follows the game without
// changing it (sound, for one).
struct MoveReport {
  int steps = 0;          // steps taken (Up and Down each count)
  int refused_steps = 0;  // steps taken back by collision
  int turns = 0;
};

// Polls Up, Down, Left and Right (in that order, once each) through
// IsKeyHeld, steps, tests for the exit and collision, and turns. Returns
// true when the level has ended: the exit cell was entered or the player's
// cell is off the map; nothing else then happens in this call. `report`,
// when given, is filled in.
bool MovePlayer(GameState& state, KeyState& keys, MoveReport* report = nullptr);

// The angle after one frame's turn to the left or to the right. Turning
// wraps at kWrapPoint, not at a full turn.
constexpr Integer TurnedLeft(Integer angle) { return angle < 0 ? kWrapPoint : static_cast<Integer>(angle - kTurnStep); }
constexpr Integer TurnedRight(Integer angle) { return angle > kWrapPoint ? Integer{0} : static_cast<Integer>(angle + kTurnStep); }

// The cell index of a coordinate: rounded half to even as a Long; nothing
// when it does not fit (the position is then off every map).
std::optional<Long> CellIndexOf(double coordinate);

}  // namespace mc
