#include "core/render.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/sampling.h"

namespace mc {

int TableAngleOf(int ray_angle) {
  if (AngleTable::Contains(ray_angle)) return ray_angle;
  // No table entry: use the angle a whole number of turns on (or back).
  // 1920 units is one turn on the tables' scale and the tables span more
  // than a turn, so one such angle always has an entry.
  int a = ray_angle;
  if (a < AngleTable::kLow) a += ((AngleTable::kLow - a + kFullTurn - 1) / kFullTurn) * kFullTurn;
  if (a > AngleTable::kHigh) a -= ((a - AngleTable::kHigh + kFullTurn - 1) / kFullTurn) * kFullTurn;
  return a;
}

RayStart RayStartOf(const GameState& state) { return RayStartFrom(state.Form.Map, PoseOf(state.Mod)); }

RayStart RayStartFrom(const CellMap& map, const Pose& pose) {
  RayStart start;
  if (!map.Allocated()) {
    start.fault = StartFault::kNoMap;
    return start;
  }
  const std::optional<Long> x = RoundToLong(pose.x * kUnitsPerCell);
  const std::optional<Long> y = RoundToLong(pose.y * kUnitsPerCell);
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

// What a view is drawn from: the map, the tables and where the player
// stands, none of it the game's state to change.
struct ViewFrom {
  const CellMap& map;
  const KORVAN_MOD& tables;
  // The angle as the game holds it, an Integer: a pose between frames is
  // drawn exactly as a frame standing there would be.
  int angle;
};

ColumnPlan PlanFrom(const ViewFrom& from, const RayStart& start, int column) {
  ColumnPlan plan;
  // A ray angle is always a whole number, so an int holds it exactly.
  plan.ray_angle = from.angle - kHalfViewAngle + column;
  plan.table_angle = TableAngleOf(plan.ray_angle);
  const StepDeltas d = StepDeltasOf(from.tables, plan.table_angle);
  plan.dx = d.dx;
  plan.dy = d.dy;
  plan.start_x = start.x;
  plan.start_y = start.y;
  plan.outcome = kOutcomeOfStart[static_cast<std::size_t>(start.fault)];
  if (start.fault != StartFault::kNone) return plan;

  const MarchResult m = MarchRay(from.map, start.x, start.y, plan.dx, plan.dy);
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
  plan.band = from.tables.BandTable(m.steps);
  plan.h = from.tables.HeightTable(m.steps);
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
  return PlanFrom({state.Form.Map, state.Mod, int{state.Mod.Angle}}, RayStartOf(state), column);
}

namespace {

// A wall slice ready to be written into PB: a slice of half-height h
// stretches a 100-row strip of its wall picture over rows 120 - h to
// 119 + h, by the stretch copy's sampling rule.
struct Slice {
  int column = 0;
  int y = 0;      // the next row to write
  int y_end = 0;  // one past the last visible row
  StripSampler strip;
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
      s.strip.Write(out, stride, stop - s.y);
      s.y = stop;
    }
  }
}

// The plain way, one stretch copy a column; used when PB is itself one of
// the wall pictures, where the order of the copies shows.
void DrawColumnByColumn(const ViewFrom& from, const RayStart& start, const WallPictures& walls, Surface& pb) {
  for (int c = 0; c < kViewWidth; ++c) {
    const ColumnPlan plan = PlanFrom(from, start, c);
    if (!plan.Draws()) continue;
    const Surface& wall = walls[static_cast<std::size_t>(plan.wall - 1)];
    StretchBlt(pb, plan.dest.x, plan.dest.y, plan.dest.w, plan.dest.h, wall, plan.source.x, plan.source.y,
               plan.source.w, plan.source.h);
  }
}

}  // namespace

void DrawView(const GameState& state, const WallPictures& walls, Surface& pb) {
  DrawView(state.Form.Map, state.Mod, PoseOf(state.Mod), walls, pb);
}

void DrawView(const CellMap& map, const KORVAN_MOD& tables, const Pose& pose, const WallPictures& walls,
              Surface& pb) {
  const RayStart start = RayStartFrom(map, pose);
  if (start.fault != StartFault::kNone) return;  // every column keeps the background
  const ViewFrom from{map, tables, int{static_cast<Integer>(pose.angle)}};
  for (const Surface& wall : walls)
    if (&wall == &pb) return DrawColumnByColumn(from, start, walls, pb);

  // The result is that of 320 one-pixel stretch copies, columns in order:
  // the copies touch different columns and read only the wall pictures, so
  // the order in which pixels are written does not show.
  std::array<Slice, kViewWidth> slices{};
  int count = 0;
  int first_y = pb.Height(), last_y = 0, first_col = kViewWidth, last_col = -1;
  for (int c = 0; c < kViewWidth && c < pb.Width(); ++c) {
    const ColumnPlan plan = PlanFrom(from, start, c);
    if (!plan.Draws()) continue;
    Slice& s = slices[static_cast<std::size_t>(count)];
    s.column = c;
    s.y = std::max(plan.dest.y, 0);
    s.y_end = std::min(plan.dest.y + plan.dest.h, pb.Height());
    if (s.y >= s.y_end) continue;
    const Surface& wall = walls[static_cast<std::size_t>(plan.wall - 1)];
    const int sx = plan.source.x;
    s.strip = StripSampler(sx >= 0 && sx < wall.Width() ? wall.Row(0) + sx : nullptr,
                           static_cast<std::size_t>(wall.Width()), wall.Height(), plan.source.y, s.y - plan.dest.y,
                           plan.dest.h, plan.source.h);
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
  StretchBlt(window_surface, 0, 0, kViewScale * kViewWidth, kViewScale * kViewHeight, pb, 0, 0, kViewWidth,
             kViewHeight);
}

}  // namespace mc
