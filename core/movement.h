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
  int slid_steps = 0;     // blocked steps that kept their free part
  // The level ended on an exit cell. A level also ends off the map, which
  // the game allows but which is no way through the maze.
  bool reached_exit = false;
};

// Polls Up, Down, Left and Right (in that order, once each) through
// IsKeyHeld, steps, tests for the exit and collision, and turns. Returns
// true when the level has ended: the exit cell was entered or the player's
// cell is off the map; nothing else then happens in this call. `report`,
// when given, is filled in.
// The player's choices (state.Choices) add to this: a blocked step may
// slide (SlideBlockedStep); with the pointer turning, the keys turn
// around the whole circle and, after them, the pointer's turn is polled
// once (KeyState::PollTurn) and applied with TurnedBy.
bool MovePlayer(GameState& state, KeyState& keys, MoveReport* report = nullptr);

// The angle after one frame's turn to the left or to the right. Turning
// wraps at kWrapPoint, not at a full turn.
constexpr Integer TurnedLeft(Integer angle) { return angle < 0 ? kWrapPoint : static_cast<Integer>(angle - kTurnStep); }
constexpr Integer TurnedRight(Integer angle) { return angle > kWrapPoint ? Integer{0} : static_cast<Integer>(angle + kTurnStep); }

// The angle `units` away around the whole circle of 1920 units, from 0 to
// 1919: the turns of a player who chose mouse turning, which face every
// angle of the table and never jump at the keys' wrap point.
Integer TurnedBy(Integer angle, int units);

// What the exit test finds in a cell.
enum class CellCheck { kOpen, kWall, kEnd };

// Wall sliding: the player stands where a whole step of (along_x, along_y)
// took them, into a wall. Keeps the part of the step that is free: first
// the axis the step moved further along, then the other, each by taking
// back the other axis's part as a refused step does; where neither is
// free, the whole step is taken back. The cells are tested `row_offset`
// off along y, as the step itself was. Returns what the kept position's
// cell holds: kOpen where a part was kept, kEnd where that part reached an
// exit or left the map (the level ends), kWall where the step was refused.
CellCheck SlideBlockedStep(const GameFields& form, KORVAN_MOD& mod, double along_x, double along_y, double row_offset);

// The cell index of a coordinate: rounded half to even as a Long; nothing
// when it does not fit (the position is then off every map).
std::optional<Long> CellIndexOf(double coordinate);

}  // namespace mc
