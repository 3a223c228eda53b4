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

bool IsNaturalTableAngle(int a) { return AngleTable::Contains(a); }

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

namespace {

// sin or cos / 37 x 1,200,000 rounded half to even: the value lies within
// +-32432.5, so a truncating conversion gives its floor cheaply, with the
// same result as RoundHalfEven in any rounding mode.
Integer RoundDelta(double value) {
  auto whole = static_cast<std::int32_t>(value);  // toward zero
  if (static_cast<double>(whole) > value) --whole;  // floor
  const double diff = value - static_cast<double>(whole);
  if (diff > 0.5 || (diff == 0.5 && (whole & 1) != 0)) ++whole;
  return static_cast<Integer>(whole);
}

}  // namespace

StepDeltas StepDeltasOf(const KORVAN_MOD& mod, int table_angle) {
  // |sin / 37 x 1,200,000| <= 32432.4: always an Integer.
  StepDeltas d;
  d.dx = RoundDelta(mod.SinTable(table_angle) / kStepsPerCell * kUnitsPerCell);
  d.dy = RoundDelta(mod.CosTable(table_angle) / kStepsPerCell * kUnitsPerCell);
  return d;
}

namespace {

// What a column shows when its ray cannot start, by StartFault, and when
// its march ends, by MarchEnd (each in the order of its values): only a hit
// draws.
constexpr ColumnOutcome kOutcomeOfStart[] = {ColumnOutcome::kDrawn, ColumnOutcome::kNoMap,
                                             ColumnOutcome::kStartOffMap, ColumnOutcome::kStartOffMap};
constexpr ColumnOutcome kOutcomeOfMarch[] = {ColumnOutcome::kDrawn, ColumnOutcome::kLeftMap,
                                             ColumnOutcome::kTooFar};

ColumnPlan PlanFrom(const GameState& state, const RayStart& start, int column) {
  ColumnPlan plan;
  // A ray angle is always a whole number, so an int holds it exactly.
  plan.ray_angle = int{state.Mod.Angle} - kHalfViewAngle + column;
  plan.table_angle = TableAngleOf(plan.ray_angle);
  const StepDeltas d = StepDeltasOf(state.Mod, plan.table_angle);
  plan.dx = d.dx;
  plan.dy = d.dy;
  plan.start_x = start.x;
  plan.start_y = start.y;
  plan.outcome = kOutcomeOfStart[static_cast<std::size_t>(start.fault)];
  if (start.fault != StartFault::kNone) return plan;

  const MarchResult m = MarchRay(state.Form.Map, start.x, start.y, plan.dx, plan.dy);
  plan.steps = m.steps;
  plan.x = m.x;
  plan.y = m.y;
  plan.outcome = kOutcomeOfMarch[static_cast<std::size_t>(m.end)];
  if (m.end != MarchEnd::kHit) return plan;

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

namespace {

// A wall slice ready to be written into PB. A slice of half-height h copies
// a 100-row strip onto rows 120 - h to 119 + h; by the stretch copy's
// sampling rule, slice row j shows strip row (2j + 1) 100 / (4h), that is
// floor(N / h) with N = 50j + 25. N < 2^19 and h < 2^13, so
// floor(N / h) = (N x ceil(2^32 / h)) >> 32 exactly, and a pixel costs a
// multiplication instead of a division.
struct Slice {
  int column = 0;
  int y = 0;                   // the next row to write
  int y_end = 0;               // one past the last visible row
  std::uint64_t n = 0;         // N of row y
  std::uint64_t reciprocal = 0;  // ceil(2^32 / h)
  const Pixel* strip = nullptr;  // the wall picture's column, rows `stride` apart
  std::size_t stride = 0;
  std::uint32_t strip_rows = 0;  // rows of the strip inside the picture; the rest read black
};

// Draws the slices a band of rows at a time, so that the rows being written
// stay in cache while the columns move across them.
void WriteSlices(Slice* slices, int count, Pixel* first_row, int first_y, int last_y, std::size_t stride) {
  constexpr int kBandRows = 32;
  for (int b0 = first_y; b0 < last_y; b0 += kBandRows) {
    const int b1 = std::min(b0 + kBandRows, last_y);
    for (int i = 0; i < count; ++i) {
      Slice& s = slices[i];
      const int stop = std::min(b1, s.y_end);
      if (s.y >= stop) continue;
      Pixel* out = first_row + static_cast<std::size_t>(s.y - first_y) * stride + s.column;
      std::uint64_t n = s.n;
      const std::uint64_t m = s.reciprocal;
      if (s.strip_rows >= static_cast<std::uint32_t>(kTextureBandSide)) {
        const Pixel* strip = s.strip;
        const std::size_t strip_stride = s.stride;
        for (int y = s.y; y < stop; ++y, out += stride, n += 50) *out = strip[((n * m) >> 32) * strip_stride];
      } else {
        for (int y = s.y; y < stop; ++y, out += stride, n += 50) {
          const std::uint32_t r = static_cast<std::uint32_t>((n * m) >> 32);
          *out = r < s.strip_rows ? s.strip[r * s.stride] : Pixel{0};
        }
      }
      s.n = n;
      s.y = stop;
    }
  }
}

// The plain way, one stretch copy a column; used when PB is itself one of
// the wall pictures, where the order of the copies shows.
void DrawColumnByColumn(const GameState& state, const RayStart& start, const WallPictures& walls, Surface& pb) {
  for (int c = 0; c < kViewWidth; ++c) {
    const ColumnPlan plan = PlanFrom(state, start, c);
    if (!plan.Draws()) continue;
    const Surface& wall = walls[static_cast<std::size_t>(plan.wall - 1)];
    StretchBlt(pb, plan.dest.x, plan.dest.y, plan.dest.w, plan.dest.h, wall, plan.source.x, plan.source.y,
               plan.source.w, plan.source.h);
  }
}

}  // namespace

void DrawView(const GameState& state, const WallPictures& walls, Surface& pb) {
  const RayStart start = RayStartOf(state);
  if (start.fault != StartFault::kNone) return;  // every column keeps the background
  for (const Surface& wall : walls)
    if (&wall == &pb) return DrawColumnByColumn(state, start, walls, pb);

  // The result is that of 320 one-pixel stretch copies, columns in order:
  // the copies touch different columns and read only the wall pictures, so
  // the order in which pixels are written does not show.
  std::array<Slice, kViewWidth> slices{};
  int count = 0;
  int first_y = pb.Height(), last_y = 0, first_col = kViewWidth, last_col = -1;
  for (int c = 0; c < kViewWidth && c < pb.Width(); ++c) {
    const ColumnPlan plan = PlanFrom(state, start, c);
    if (!plan.Draws()) continue;
    Slice& s = slices[static_cast<std::size_t>(count)];
    s.column = c;
    s.y = std::max(plan.dest.y, 0);
    s.y_end = std::min(plan.dest.y + plan.dest.h, pb.Height());
    if (s.y >= s.y_end) continue;
    s.n = 50 * static_cast<std::uint64_t>(s.y - plan.dest.y) + 25;
    s.reciprocal = ((std::uint64_t{1} << 32) + static_cast<std::uint64_t>(plan.h) - 1) / static_cast<std::uint64_t>(plan.h);
    const Surface& wall = walls[static_cast<std::size_t>(plan.wall - 1)];
    const int sx = plan.source.x;
    if (sx >= 0 && sx < wall.Width()) {
      s.strip = wall.Row(0) + sx;
      s.stride = static_cast<std::size_t>(wall.Width());
      s.strip_rows = static_cast<std::uint32_t>(std::min(wall.Height(), kTextureBandSide));
    }
    first_y = std::min(first_y, s.y);
    last_y = std::max(last_y, s.y_end);
    first_col = std::min(first_col, c);
    last_col = c;
    ++count;
  }
  if (count == 0) return;
  Pixel* first_row = pb.DrawArea(first_y, first_col, last_col + 1, last_y);
  WriteSlices(slices.data(), count, first_row, first_y, last_y, static_cast<std::size_t>(pb.Width()));
}

void PresentView(const Surface& pb, Surface& window_surface) {
  StretchBlt(window_surface, 0, 0, 2 * kViewWidth, 2 * kViewHeight, pb, 0, 0, kViewWidth, kViewHeight);
}

}  // namespace mc
