#include "core/march.h"

#include <algorithm>
#include <cstdint>

namespace mc {

namespace {

// One axis of the march. The axis's cell index changes only at particular
// step counts; `next` is the next of them. Between two of them the ray
// stays inside one cell on this axis.
//
// With a = |d| units a step, the ray leaves its current cell once it has
// travelled D units, D being the distance to just past the cell's far edge;
// that happens at step ceil(D / a) = floor((D + a - 1) / a), and each later
// cell adds its width, 1,200,000 units, to D. StepDivision turns the
// division into (D + a - 1) x multiplier >> shift, and the product is what
// the walk carries: each cell adds 1,200,000 x multiplier to it, so a
// crossing costs an addition and a shift.
//
// Cell 0 is twice as wide (-1,199,999 to 1,199,999, by truncation), and
// only a ray moving toward smaller indices ever crosses it, as the last
// cell before it leaves the map; so every crossing inside the map is a
// whole cell apart from the last, except the one out of cell 0. `leave` is
// the step where the ray would leave the map if cell 0 were as wide as the
// others; when the march gets there, Widen() moves it to the true one.
//
// The march stops once `next` passes 1850, so D stays below 2 x 1,200,000
// + 1851 x 32768 < 2^27, and the product below 2^59.
struct AxisWalk {
  std::uint64_t product;  // (D + a - 1) x multiplier, D for the next crossing
  std::uint64_t cell_product;  // 1,200,000 x multiplier
  std::uint32_t shift;
  std::int32_t next;      // the step at which the cell index changes next: product >> shift
  std::int32_t leave;     // the step at which the ray leaves the map, as far as known
  std::int32_t beyond;    // units to travel out through cell 0's far side, when `leave` is short of it; else 0
  std::int32_t a;         // units a step

  // Start at `units`, inside `cell` (0 to side - 1), moving by -d a step.
  static AxisWalk Start(const StepDivision& div, Long units, std::int32_t cell, Integer d, std::int32_t side) {
    AxisWalk w{};
    if (d == 0) {
      w.next = w.leave = kNever;
      return w;
    }
    w.a = d > 0 ? d : -d;
    const std::int32_t r = units - cell * kUnitsPerCell;  // -1,199,999 to 1,199,999
    std::int32_t distance, out;
    if (d > 0) {
      // Toward smaller indices: leaves the cell when units - k a < its
      // lowest unit, the map when units - k a < -1,199,999.
      const std::int32_t out_of_map = OutOfReach(std::int64_t{units} + kUnitsPerCell);
      distance = cell > 0 ? r + 1 : out_of_map;
      out = cell > 0 ? OutOfReach(std::int64_t{units} + 1) : out_of_map;
      w.beyond = cell > 0 ? out_of_map : 0;
    } else {
      // Toward larger indices: leaves the cell when units + k a > its
      // highest unit, the map when units + k a >= side x 1,200,000.
      distance = kUnitsPerCell - r;
      out = OutOfReach(std::int64_t{side} * kUnitsPerCell - units);
    }
    const StepDivision::Reciprocal rec = div.Of(w.a);
    w.shift = rec.shift;
    w.product = static_cast<std::uint64_t>(distance + w.a - 1) * rec.multiplier;
    w.cell_product = static_cast<std::uint64_t>(kUnitsPerCell) * rec.multiplier;
    w.next = static_cast<std::int32_t>(w.product >> w.shift);
    w.leave = div.Ceil(out, w.a);
    return w;
  }

  // Moves `next` on by one cell's width.
  void Cross() {
    product += cell_product;
    next = static_cast<std::int32_t>(product >> shift);
  }

  // At step `stop`, where the march has stopped: if this axis's `leave` is
  // there only because cell 0 was taken as wide as the others, the ray is
  // still inside cell 0; its next crossing is then out of the map.
  bool Widen(const StepDivision& div, std::int32_t stop) {
    if (leave != stop || beyond == 0) return false;
    next = leave = div.Ceil(beyond, a);
    beyond = 0;
    return true;
  }

  static constexpr std::int32_t kNever = 1 << 30;

  // A distance to the map's edge, capped where no ray gets in 1850 steps
  // (1850 x 32768 < 2^26), so that it stays a dividend StepDivision takes
  // on maps wider than any level (whose edge can lie past 2^31 units).
  static std::int32_t OutOfReach(std::int64_t units) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(units, std::int64_t{1} << 30));
  }
};

MarchResult Ended(MarchEnd end, std::int32_t steps, Long x, Long y, Integer dx, Integer dy, Byte code) {
  MarchResult r;
  r.end = end;
  r.steps = steps;
  r.x = x - steps * dx;
  r.y = y - steps * dy;
  r.code = code;
  return r;
}

}  // namespace

MarchResult MarchRay(const CellMap& map, Long x, Long y, Integer dx, Integer dy) {
  const std::int32_t side = map.Side();
  const std::int32_t cx = CellOf(x);
  const std::int32_t cy = CellOf(y);
  if (!map.Contains(cx, cy)) return Ended(MarchEnd::kLeftMap, 0, x, y, dx, dy, 0);  // broken precondition
  const StepDivision& div = StepDivision::Table();
  AxisWalk wx = AxisWalk::Start(div, x, cx, dx, side);
  AxisWalk wy = AxisWalk::Start(div, y, cy, dy, side);
  const Byte* cells = map.Column(0);
  std::int32_t index = cx * side + cy;

  // Step 1 may still be inside the start cell, which is then read for the
  // first time (the player's own cell is read only after a step).
  if (wx.next > 1 && wy.next > 1) {
    const Byte code = cells[index];
    if (code != cell::kOpen) return Ended(MarchEnd::kHit, 1, x, y, dx, dy, code);
  }
  const std::int32_t index_x = dx > 0 ? -side : side;
  const std::int32_t index_y = dy > 0 ? -1 : 1;
  for (;;) {
    // Every crossing before `stop` is inside the map and within 1850 steps.
    const std::int32_t stop = std::min({wx.leave, wy.leave, kMaxRaySteps + 1});
    for (;;) {
      const std::int32_t n = std::min(wx.next, wy.next);
      if (n >= stop) break;
      // One axis or both change cell at step n.
      const bool on_x = wx.next == n;
      const bool on_y = wy.next == n;
      index += (on_x ? index_x : 0) + (on_y ? index_y : 0);
      const Byte code = cells[index];
      if (code != cell::kOpen) return Ended(MarchEnd::kHit, n, x, y, dx, dy, code);
      if (on_x) wx.Cross();
      if (on_y) wy.Cross();
    }
    if (stop > kMaxRaySteps) return Ended(MarchEnd::kTooFar, kMaxRaySteps, x, y, dx, dy, 0);
    const bool widened_x = wx.Widen(div, stop);
    const bool widened_y = wy.Widen(div, stop);
    if (!widened_x && !widened_y) return Ended(MarchEnd::kLeftMap, stop, x, y, dx, dy, 0);
  }
}

const StepDivision& StepDivision::Table() {
  static const StepDivision table;
  return table;
}

StepDivision::StepDivision() : reciprocals_(kLargestStep + 1) {
  for (std::int32_t step = 1; step <= kLargestStep; ++step) {
    std::uint32_t l = 0;
    while ((std::int32_t{1} << l) < step) ++l;
    const std::uint32_t shift = 31 + l;
    const std::uint64_t power = std::uint64_t{1} << shift;
    const std::uint64_t multiplier = (power + static_cast<std::uint64_t>(step) - 1) / static_cast<std::uint64_t>(step);
    reciprocals_[static_cast<std::size_t>(step)] = {static_cast<std::uint32_t>(multiplier), shift};
  }
}

}  // namespace mc
