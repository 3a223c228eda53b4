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
// that happens at step ceil(D / a). Each later cell adds its width to D
// (1,200,000 units, or 2,399,999 for cell 0, which truncation makes twice
// as wide). `next` = ceil(D / a) and `slack` = next * a - D (0 to a - 1)
// are carried from cell to cell with an addition and a comparison, so the
// march divides only once per axis, when it starts.
//
// All values fit 32 bits: D stays below 2 x 257 x 1,200,000 < 2^30, and
// once `next` passes 1850 the march stops.
struct AxisWalk {
  std::int32_t next;       // the step at which the cell index changes next
  std::int32_t slack;      // next * a - D
  std::int32_t a;          // units a step, > 0
  std::int32_t whole;      // 1,200,000 = whole * a + part
  std::int32_t part;
  std::int32_t whole0;     // 2,399,999 = whole0 * a + part0 (cell 0)
  std::int32_t part0;
  std::int32_t dir;        // -1 toward smaller indices, +1 toward larger, 0 never changes

  // Start at `units` (inside a cell whose index is >= 0) moving by -d a step.
  static AxisWalk Start(Long units, Integer d) {
    AxisWalk w{};
    if (d == 0) {
      w.next = kNever;
      w.a = 1;
      return w;
    }
    w.a = d > 0 ? d : -d;
    w.dir = d > 0 ? -1 : 1;
    const Long cell = CellOf(units);
    std::int32_t distance;
    if (w.dir < 0) {
      // Leaves when units - k * a < the cell's lowest unit.
      const Long lowest = cell > 0 ? cell * kUnitsPerCell : -(kUnitsPerCell - 1);
      distance = units - lowest + 1;
    } else {
      // Leaves when units + k * a > the cell's highest unit.
      const Long highest = cell * kUnitsPerCell + (kUnitsPerCell - 1);
      distance = highest - units + 1;
    }
    w.next = (distance + w.a - 1) / w.a;
    w.slack = w.next * w.a - distance;
    w.whole = kUnitsPerCell / w.a;
    w.part = kUnitsPerCell - w.whole * w.a;
    // 2,399,999 = 2 x 1,200,000 - 1 = 2 whole a + (2 part - 1).
    std::int32_t rest = 2 * w.part - 1;
    w.whole0 = 2 * w.whole;
    if (rest < 0) {
      rest += w.a;
      --w.whole0;
    } else if (rest >= w.a) {
      rest -= w.a;
      ++w.whole0;
    }
    w.part0 = rest;
    return w;
  }

  // Moves `next` on by the width of the cell just entered.
  void Cross(bool into_cell_zero) {
    const std::int32_t q = into_cell_zero ? whole0 : whole;
    const std::int32_t r = into_cell_zero ? part0 : part;
    std::int32_t s = slack - r;
    std::int32_t n = next + q;
    if (s < 0) {
      s += a;
      ++n;
    }
    slack = s;
    next = n;
  }

  static constexpr std::int32_t kNever = 1 << 30;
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
  std::int32_t cx = CellOf(x);
  std::int32_t cy = CellOf(y);
  if (!map.Contains(cx, cy)) return Ended(MarchEnd::kLeftMap, 0, x, y, dx, dy, 0);  // broken precondition
  const Byte* cells = map.Column(0);
  AxisWalk wx = AxisWalk::Start(x, dx);
  AxisWalk wy = AxisWalk::Start(y, dy);
  const std::int32_t index_x_step = wx.dir * side;
  std::int32_t index = cx * side + cy;

  // Step 1 may still be inside the start cell, which is then read for the
  // first time (the player's own cell is read only after a step).
  if (wx.next > 1 && wy.next > 1) {
    const Byte code = cells[index];
    if (code != cell::kOpen) return Ended(MarchEnd::kHit, 1, x, y, dx, dy, code);
  }
  for (;;) {
    const std::int32_t n = wx.next < wy.next ? wx.next : wy.next;
    if (n > kMaxRaySteps) return Ended(MarchEnd::kTooFar, kMaxRaySteps, x, y, dx, dy, 0);
    // One axis or both change cell at step n; written so that the compiler
    // can select rather than branch.
    const bool on_x = wx.next == n;
    const bool on_y = wy.next == n;
    cx += on_x ? wx.dir : 0;
    cy += on_y ? wy.dir : 0;
    index += (on_x ? index_x_step : 0) + (on_y ? wy.dir : 0);
    if (static_cast<std::uint32_t>(cx) >= static_cast<std::uint32_t>(side) ||
        static_cast<std::uint32_t>(cy) >= static_cast<std::uint32_t>(side))
      return Ended(MarchEnd::kLeftMap, n, x, y, dx, dy, 0);
    const Byte code = cells[index];
    if (code != cell::kOpen) return Ended(MarchEnd::kHit, n, x, y, dx, dy, code);
    AxisWalk stepped_x = wx;
    stepped_x.Cross(cx == 0);
    AxisWalk stepped_y = wy;
    stepped_y.Cross(cy == 0);
    wx.next = on_x ? stepped_x.next : wx.next;
    wx.slack = on_x ? stepped_x.slack : wx.slack;
    wy.next = on_y ? stepped_y.next : wy.next;
    wy.slack = on_y ? stepped_y.slack : wy.slack;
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
