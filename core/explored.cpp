/*
 * Records which cells the view has shown: Reset sizes a flat square byte grid and clears it, and
 * MarkView walks each view column's ray from the player in quarter-cell steps, marking cells until
 * a non-open cell or the map's edge. MarkView does nothing until Reset has matched the loaded
 * map's side.
 */
#include "core/explored.h"

#include <cmath>

#include "core/render.h"

namespace mc {

namespace {

constexpr double kSamplesPerCell = 4;
constexpr int kFarthestCell = 64;

}  // namespace

void ExploredCells::Reset(int side) {
  side_ = std::max(0, side);
  seen_.assign(static_cast<std::size_t>(side_) * static_cast<std::size_t>(side_), 0);
}

void ExploredCells::MarkView(const GameState& state) {
  const CellMap& map = state.Form.Map;
  // A map of another side means Reset was not called for this level, and marking would index past
  // the grid.
  if (side_ == 0 || map.Side() != side_) return;
  const KORVAN_MOD& mod = state.Mod;
  // Where the renderer starts its rays, in cells.
  const double x0 = mod.PlayerX, y0 = mod.PlayerY;
  // Written negated so that a NaN position also returns here.
  if (!(x0 >= 0 && y0 >= 0 && x0 < side_ && y0 < side_)) return;
  seen_[Index(static_cast<int>(x0), static_cast<int>(y0))] = 1;
  for (int column = 0; column < kViewWidth; ++column) {
    const StepDeltas d = StepDeltasOf(mod, TableAngleOf(mod.Angle - kHalfViewAngle + column));
    const double ddx = static_cast<double>(d.dx), ddy = static_cast<double>(d.dy);
    const double length = std::hypot(ddx, ddy);
    if (length == 0) continue;
    // A march subtracts (dx, dy) at every step.
    const double sx = -ddx / length / kSamplesPerCell, sy = -ddy / length / kSamplesPerCell;
    double x = x0, y = y0;
    // 64 cells at four samples a cell gives 256 quarter-cell steps at most.
    for (int n = 0; n < kFarthestCell * kSamplesPerCell; ++n) {
      x += sx;
      y += sy;
      if (!(x >= 0 && y >= 0 && x < side_ && y < side_)) break;
      const int cx = static_cast<int>(x), cy = static_cast<int>(y);
      seen_[Index(cx, cy)] = 1;
      // The blocking cell is marked before the break, so the wall or exit a ray meets counts as
      // seen.
      if (map(cx, cy) != cell::kOpen) break;
    }
  }
}

}  // namespace mc
