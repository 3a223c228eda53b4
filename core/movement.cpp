#include "core/movement.h"

namespace mc {

std::optional<Long> CellIndexOf(double coordinate) { return RoundToLong(coordinate); }

namespace {

// What the exit test finds in the cell of (x, y).
enum class CellCheck { kOpen, kWall, kEnd };

CellCheck CheckCell(const GameFields& form, double x, double y) {
  const std::optional<Long> cx = CellIndexOf(x);
  const std::optional<Long> cy = CellIndexOf(y);
  // Off the map, or no map at all: the level ends, as it does at an exit.
  if (!cx || !cy || !form.Map.Contains(*cx, *cy)) return CellCheck::kEnd;
  const Byte code = form.Map(*cx, *cy);
  if (code == cell::kExit) return CellCheck::kEnd;
  return code == cell::kOpen ? CellCheck::kOpen : CellCheck::kWall;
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
    if (check == CellCheck::kEnd) return true;
    if (form.CollisionOn && check == CellCheck::kWall && step.possible) {
      mod.PlayerX = mod.PlayerX - step.along_x;
      mod.PlayerY = mod.PlayerY + step.along_y;
      ++report->refused_steps;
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
    if (check == CellCheck::kEnd) return true;
    if (form.CollisionOn && check == CellCheck::kWall && step.possible) {
      mod.PlayerX = mod.PlayerX + step.along_x;
      mod.PlayerY = mod.PlayerY - step.along_y;
      ++report->refused_steps;
    }
  }

  if (IsKeyHeld(keys, vk::kLeft)) {
    mod.Angle = TurnedLeft(mod.Angle);
    ++report->turns;
  }
  if (IsKeyHeld(keys, vk::kRight)) {
    mod.Angle = TurnedRight(mod.Angle);
    ++report->turns;
  }
  return false;
}

}  // namespace mc
