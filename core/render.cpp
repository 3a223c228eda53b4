#include "core/render.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace mc {

namespace {

// One axis of the march. The axis's cell index changes only at particular
// step counts; `next` is the next of them. Between two of them the ray
// stays inside one cell on this axis.
//
// With a = |d| units a step, the ray leaves its current cell once it has
// travelled D units, D being the distance to just past the cell's far edge;
// that happens at step ceil(D / a). Each later cell adds its width to D.
// `next` = ceil(D / a) and `slack` = next * a - D (0 to a - 1) are carried
// from cell to cell with one addition and one comparison, so the march
// needs no division once it has started.
class AxisWalk {
 public:
  // Start at `units` (inside a cell whose index is >= 0) moving by -d a step.
  AxisWalk(Long units, Integer d) {
    if (d == 0) return;  // never changes cell
    a_ = d > 0 ? d : -d;
    dir_ = d > 0 ? -1 : 1;
    cell_ = CellOf(units);
    std::int64_t distance;
    if (dir_ < 0) {
      // Leaves when units - k * a < the cell's lowest unit.
      const std::int64_t lowest = cell_ > 0 ? std::int64_t{cell_} * kUnitsPerCell : -(kUnitsPerCell - 1);
      distance = std::int64_t{units} - lowest + 1;
    } else {
      // Leaves when units + k * a > the cell's highest unit.
      const std::int64_t highest = std::int64_t{cell_} * kUnitsPerCell + (kUnitsPerCell - 1);
      distance = highest - units + 1;
    }
    next_ = (distance + a_ - 1) / a_;
    slack_ = next_ * a_ - distance;
    whole_ = kUnitsPerCell / a_;
    part_ = kUnitsPerCell % a_;
    // Cell 0 is 2 x 1,200,000 - 1 units wide (truncation toward zero).
    whole0_ = (2 * kUnitsPerCell - 1) / a_;
    part0_ = (2 * kUnitsPerCell - 1) % a_;
  }

  std::int64_t Next() const { return next_; }
  Long Cell() const { return cell_; }
  int Dir() const { return dir_; }

  // Crosses into the neighbouring cell at step Next().
  void Cross() {
    cell_ += dir_;
    const bool zero = cell_ == 0;
    next_ += zero ? whole0_ : whole_;
    slack_ -= zero ? part0_ : part_;
    if (slack_ < 0) {
      slack_ += a_;
      ++next_;
    }
  }

 private:
  static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max() / 4;
  std::int64_t a_ = 1;
  int dir_ = 0;
  Long cell_ = 0;
  std::int64_t next_ = kNever;
  std::int64_t slack_ = 0;
  std::int64_t whole_ = 0, part_ = 0, whole0_ = 0, part0_ = 0;
};

MarchResult Ended(MarchEnd end, std::int64_t steps, Long x, Long y, Integer dx, Integer dy, Byte code) {
  MarchResult r;
  r.end = end;
  r.steps = static_cast<int>(steps);
  r.x = static_cast<Long>(std::int64_t{x} - steps * dx);
  r.y = static_cast<Long>(std::int64_t{y} - steps * dy);
  r.code = code;
  return r;
}

bool IsNaturalTableAngle(int a) { return AngleTable::Contains(a); }

}  // namespace

MarchResult MarchRay(const CellMap& map, Long x, Long y, Integer dx, Integer dy) {
  const int side = map.Side();
  const Byte* cells = map.Column(0);
  AxisWalk wx(x, dx);
  AxisWalk wy(y, dy);
  Long cx = CellOf(x);
  Long cy = CellOf(y);
  if (!map.Contains(cx, cy)) return Ended(MarchEnd::kLeftMap, 0, x, y, dx, dy, 0);  // broken precondition
  std::int64_t index = std::int64_t{cx} * side + cy;

  // Step 1 may still be inside the start cell, which is then read for the
  // first time (the player's own cell is read only after a step).
  if (std::min(wx.Next(), wy.Next()) > 1) {
    const Byte code = cells[index];
    if (code != cell::kOpen) return Ended(MarchEnd::kHit, 1, x, y, dx, dy, code);
  }
  for (;;) {
    const std::int64_t n = std::min(wx.Next(), wy.Next());
    if (n > kMaxRaySteps) return Ended(MarchEnd::kTooFar, kMaxRaySteps, x, y, dx, dy, 0);
    if (wx.Next() == n) {
      wx.Cross();
      cx = wx.Cell();
      index += std::int64_t{wx.Dir()} * side;
    }
    if (wy.Next() == n) {
      wy.Cross();
      cy = wy.Cell();
      index += wy.Dir();
    }
    if (static_cast<std::uint32_t>(cx) >= static_cast<std::uint32_t>(side) ||
        static_cast<std::uint32_t>(cy) >= static_cast<std::uint32_t>(side))
      return Ended(MarchEnd::kLeftMap, n, x, y, dx, dy, 0);
    const Byte code = cells[index];
    if (code != cell::kOpen) return Ended(MarchEnd::kHit, n, x, y, dx, dy, code);
  }
}

int TableAngleOf(int ray_angle) {
  if (IsNaturalTableAngle(ray_angle)) return ray_angle;
  // No table entry: use the angle a whole number of turns on (or back).
  // 1920 units is one turn on the tables' scale and the tables span more
  // than a turn, so one such angle always has an entry.
  int a = ray_angle;
  if (a < AngleTable::kLow) a += ((AngleTable::kLow - a + kFullTurn - 1) / kFullTurn) * kFullTurn;
  if (a > AngleTable::kHigh) a -= ((a - AngleTable::kHigh + kFullTurn - 1) / kFullTurn) * kFullTurn;
  return a;
}

RayStart RayStartOf(const GameState& state) {
  RayStart start;
  const CellMap& map = state.Form.Map;
  if (!map.Allocated()) {
    start.fault = StartFault::kNoMap;
    return start;
  }
  const std::optional<Long> x = RoundToLong(state.Mod.PlayerX * kUnitsPerCell);
  const std::optional<Long> y = RoundToLong(state.Mod.PlayerY * kUnitsPerCell);
  if (!x || !y) {
    start.fault = StartFault::kNotALong;
    return start;
  }
  start.x = *x;
  start.y = *y;
  if (!map.Contains(CellOf(*x), CellOf(*y))) start.fault = StartFault::kOffMap;
  return start;
}

StepDeltas StepDeltasOf(const KORVAN_MOD& mod, int table_angle) {
  // |sin / 37 x 1,200,000| <= 32432.4: always an Integer.
  StepDeltas d;
  d.dx = *RoundToInteger(mod.SinTable(table_angle) / kStepsPerCell * kUnitsPerCell);
  d.dy = *RoundToInteger(mod.CosTable(table_angle) / kStepsPerCell * kUnitsPerCell);
  return d;
}

namespace {

ColumnPlan PlanFrom(const GameState& state, const RayStart& start, int column) {
  ColumnPlan plan;
  // The ray angle is a single-precision real in the original; every value
  // that occurs is a whole number well inside its exact range.
  plan.ray_angle = int{state.Mod.Angle} - kHalfViewAngle + column;
  plan.table_angle = TableAngleOf(plan.ray_angle);
  const StepDeltas d = StepDeltasOf(state.Mod, plan.table_angle);
  plan.dx = d.dx;
  plan.dy = d.dy;
  plan.start_x = start.x;
  plan.start_y = start.y;
  switch (start.fault) {
    case StartFault::kNone: break;
    case StartFault::kNoMap: plan.outcome = ColumnOutcome::kNoMap; return plan;
    case StartFault::kNotALong:
    case StartFault::kOffMap: plan.outcome = ColumnOutcome::kStartOffMap; return plan;
  }

  const MarchResult m = MarchRay(state.Form.Map, start.x, start.y, plan.dx, plan.dy);
  plan.steps = m.steps;
  plan.x = m.x;
  plan.y = m.y;
  switch (m.end) {
    case MarchEnd::kHit: break;
    case MarchEnd::kLeftMap: plan.outcome = ColumnOutcome::kLeftMap; return plan;
    case MarchEnd::kTooFar: plan.outcome = ColumnOutcome::kTooFar; return plan;
  }

  plan.hit = m.code;
  if (plan.hit > cell::kExit) {  // a code with no wall picture: the copy cannot be made
    plan.outcome = ColumnOutcome::kNoWallPicture;
    return plan;
  }
  plan.outcome = ColumnOutcome::kDrawn;
  plan.band = state.Mod.BandTable(m.steps);
  plan.h = state.Mod.HeightTable(m.steps);
  plan.fx = static_cast<Integer>(TruncDiv(ModSigned(m.x, kUnitsPerCell), kUnitsPerHundredth));
  plan.fy = static_cast<Integer>(TruncDiv(ModSigned(m.y, kUnitsPerCell), kUnitsPerHundredth));
  // The fraction nearer the middle of the cell is the position along the
  // wall face; on a tie, fy.
  const int off_x = plan.fx > 50 ? plan.fx - 50 : 50 - plan.fx;
  const int off_y = plan.fy > 50 ? plan.fy - 50 : 50 - plan.fy;
  plan.t = off_x < off_y ? plan.fx : plan.fy;
  plan.wall = plan.hit;
  plan.source = Rect{plan.band + plan.t, 0, 1, kTextureBandSide};
  plan.dest = Rect{column, kViewCentreRow - plan.h, 1, 2 * plan.h};
  return plan;
}

}  // namespace

ColumnPlan PlanColumn(const GameState& state, int column) {
  return PlanFrom(state, RayStartOf(state), column);
}

void DrawView(const GameState& state, const WallPictures& walls, Surface& pb) {
  const RayStart start = RayStartOf(state);
  if (start.fault != StartFault::kNone) return;  // every column keeps the background
  for (int c = 0; c < kViewWidth; ++c) {
    const ColumnPlan plan = PlanFrom(state, start, c);
    if (!plan.Draws()) continue;
    const Surface& wall = walls[static_cast<std::size_t>(plan.wall - 1)];
    StretchBlt(pb, plan.dest.x, plan.dest.y, plan.dest.w, plan.dest.h, wall, plan.source.x, plan.source.y,
               plan.source.w, plan.source.h);
  }
}

void PresentView(const Surface& pb, Surface& window_surface) {
  StretchBlt(window_surface, 0, 0, 2 * kViewWidth, 2 * kViewHeight, pb, 0, 0, kViewWidth, kViewHeight);
}

}  // namespace mc
