#include "core/movement.h"

#include <cmath>

#include "core/render.h"

namespace mc {

std::optional<Long> CellIndexOf(double coordinate) { return RoundToLong(coordinate); }

Integer TurnedBy(Integer angle, int units) {
  const std::int64_t turned = ModSigned(std::int64_t{angle} + units, kFullTurn);
  return static_cast<Integer>(turned < 0 ? turned + kFullTurn : turned);
}

namespace {

// What the exit test finds in the cell of (x, y).
CellCheck CheckCell(const GameFields& form, double x, double y) {
  const std::optional<Long> cx = CellIndexOf(x);
  const std::optional<Long> cy = CellIndexOf(y);
  // Off the map, or no map at all: the level ends, as it does at an exit.
  if (!cx || !cy || !form.Map.Contains(*cx, *cy)) return CellCheck::kEnd;
  const Byte code = form.Map(*cx, *cy);
  if (code == cell::kExit) return CellCheck::kEnd;
  return code == cell::kOpen ? CellCheck::kOpen : CellCheck::kWall;
}

// Whether the cell of (x, y), where the level has just ended, is an exit
// rather than somewhere off the map.
bool IsExitCell(const GameFields& form, double x, double y) {
  const std::optional<Long> cx = CellIndexOf(x);
  const std::optional<Long> cy = CellIndexOf(y);
  return cx && cy && form.Map.Contains(*cx, *cy) && form.Map(*cx, *cy) == cell::kExit;
}

// The forward step's two quotients, or no step when Angle + 480 has no
// table entry. The turning rules keep Angle within -26 to 1786, where it
// always has one; an Angle outside that range (set from outside the game)
// leaves the position where it was, and the cell test still runs.
struct Step {
  bool possible = false;
  double along_x = 0.0;  // CosTable(Angle + 480) / 10
  double along_y = 0.0;  // SinTable(Angle + 480) / 10
};

Step ForwardStep(const KORVAN_MOD& mod) {
  const int index = int{mod.Angle} + kForwardOffset;
  if (!AngleTable::Contains(index)) return {};
  return {true, mod.CosTable(index) / kStepDivisor, mod.SinTable(index) / kStepDivisor};
}

}  // namespace

CellCheck SlideBlockedStep(const GameFields& form, KORVAN_MOD& mod, double along_x, double along_y, double row_offset) {
  const double x = mod.PlayerX;
  const double y = mod.PlayerY;
  // Taking one axis's part back is what a refused step does to that axis.
  struct Part {
    double moved;  // how far this part moves the player
    double x, y;   // where keeping only this part leaves the player
  };
  const Part keep_x{along_x, x, y - along_y};
  const Part keep_y{along_y, x - along_x, y};
  const bool x_first = std::fabs(along_x) >= std::fabs(along_y);
  for (const Part& part : {x_first ? keep_x : keep_y, x_first ? keep_y : keep_x}) {
    if (part.moved == 0.0) continue;  // keeping it would keep nothing
    const CellCheck check = CheckCell(form, part.x, part.y + row_offset);
    if (check == CellCheck::kWall) continue;
    mod.PlayerX = part.x;
    mod.PlayerY = part.y;
    return check;
  }
  mod.PlayerX = x - along_x;
  mod.PlayerY = y - along_y;
  return CellCheck::kWall;
}

namespace {

// A step into a wall, with collision on: taken back whole, as the game
// does, or with its free part kept for a player who chose sliding.
// Returns true when the kept part ends the level.
bool BlockStep(const GameState& state, KORVAN_MOD& mod, double along_x, double along_y, double row_offset,
               MoveReport& report) {
  if (!state.Choices.wall_sliding) {
    mod.PlayerX = mod.PlayerX - along_x;
    mod.PlayerY = mod.PlayerY - along_y;
    ++report.refused_steps;
    return false;
  }
  switch (SlideBlockedStep(state.Form, mod, along_x, along_y, row_offset)) {
    case CellCheck::kEnd: return true;
    case CellCheck::kOpen: ++report.slid_steps; return false;
    case CellCheck::kWall: ++report.refused_steps; return false;
  }
  return false;
}

// One frame's turn of `units`: the keys' own steps and wrap, or around the
// whole circle for a player who turns with the pointer too.
void Turn(GameState& state, int units, MoveReport& report) {
  KORVAN_MOD& mod = state.Mod;
  if (state.Choices.mouse_turning) {
    mod.Angle = TurnedBy(mod.Angle, units);
  } else {
    mod.Angle = units < 0 ? TurnedLeft(mod.Angle) : TurnedRight(mod.Angle);
  }
  ++report.turns;
}

}  // namespace

bool MovePlayer(GameState& state, KeyState& keys, MoveReport* report) {
  KORVAN_MOD& mod = state.Mod;
  const GameFields& form = state.Form;
  MoveReport done;
  if (!report) report = &done;
  *report = MoveReport{};

  if (IsKeyHeld(keys, vk::kUp)) {
    const Step step = ForwardStep(mod);
    if (step.possible) {
      mod.PlayerX = mod.PlayerX + step.along_x;
      mod.PlayerY = mod.PlayerY - step.along_y;
    }
    ++report->steps;
    const CellCheck check = CheckCell(form, mod.PlayerX, mod.PlayerY);
    if (check == CellCheck::kEnd ||
        (form.CollisionOn && check == CellCheck::kWall && step.possible &&
         BlockStep(state, mod, step.along_x, -step.along_y, 0.0, *report))) {
      report->reached_exit = IsExitCell(form, mod.PlayerX, mod.PlayerY);
      return true;
    }
  }

  if (IsKeyHeld(keys, vk::kDown)) {
    const Step step = ForwardStep(mod);
    if (step.possible) {
      mod.PlayerX = mod.PlayerX - step.along_x;
      mod.PlayerY = mod.PlayerY + step.along_y;
    }
    ++report->steps;
    // The backward step is tested half a cell toward smaller y.
    const CellCheck check = CheckCell(form, mod.PlayerX, mod.PlayerY - 0.5);
    if (check == CellCheck::kEnd ||
        (form.CollisionOn && check == CellCheck::kWall && step.possible &&
         BlockStep(state, mod, -step.along_x, step.along_y, -0.5, *report))) {
      report->reached_exit = IsExitCell(form, mod.PlayerX, mod.PlayerY - 0.5);
      return true;
    }
  }

  if (IsKeyHeld(keys, vk::kLeft)) Turn(state, -kTurnStep, *report);
  if (IsKeyHeld(keys, vk::kRight)) Turn(state, kTurnStep, *report);
  if (state.Choices.mouse_turning) {
    if (const int units = keys.PollTurn(); units != 0) Turn(state, units, *report);
  }
  return false;
}

}  // namespace mc
