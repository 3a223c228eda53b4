#pragma once
// The ray-cast renderer: one ray per view column marched through
// the map in fixed point, one stretch copy of a wall strip per column into
// PB, then PB's 320 x 240 view doubled onto the window.
//
// Limits the data or the game itself can break, and what a column shows
// then:
//  - a ray angle outside the tables (Angle down to -26 leaves the first
//    columns below -160): the table entry 1920 units on is used
//    (TableAngleOf);
//  - no map yet, a start outside the map, or a ray that leaves the map
//    before meeting a non-zero cell: nothing is drawn, the column keeps the
//    background;
//  - a ray that needs more than 1850 steps: nothing is drawn.
// The march always ends within 1850 steps and never reads outside Map or a
// table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/game_state.h"
#include "core/numeric.h"
#include "platform/rect.h"
#include "platform/surface.h"

namespace mc {

// WallPic(1) .. WallPic(8) at indices 0 .. 7.
using WallPictures = std::array<Surface, 8>;

// Fixed-point map positions: 1,200,000 units a cell, a hundredth of a cell
// is 12,000 units; a step is about 1/37 cell.
inline constexpr Long kUnitsPerCell = 1'200'000;
inline constexpr Long kUnitsPerHundredth = 12'000;
inline constexpr double kStepsPerCell = 37.0;

// The view: 320 x 240 at PB's top-left, slices centred on row 120; the
// window gets it doubled.
inline constexpr int kViewWidth = 320;
inline constexpr int kViewHeight = 240;
inline constexpr int kViewCentreRow = 120;
inline constexpr int kHalfViewAngle = 160;  // column c looks along Angle - 160 + c
inline constexpr int kTextureBandSide = 100;
inline constexpr int kFullTurn = 1920;  // table units of one turn on the tables' scale

// How a march ended.
enum class MarchEnd {
  kHit,      // entered a non-zero cell: `code` says which
  kLeftMap,  // entered a cell outside the map first (position is the first one outside)
  kTooFar,   // 1850 steps without a non-zero cell (position after step 1850)
};

struct MarchResult {
  MarchEnd end = MarchEnd::kTooFar;
  int steps = 0;  // 1 to 1850
  Long x = 0;     // the tip after the last step taken
  Long y = 0;
  Byte code = 0;  // the hit cell's code; 0 unless kHit

  bool operator==(const MarchResult&) const = default;
};

// The cell index of a fixed-point coordinate: truncating division, so cell 0
// spans -1,199,999 to 1,199,999.
constexpr Long CellOf(Long units) { return static_cast<Long>(TruncDiv(units, kUnitsPerCell)); }

// Marches a ray from (x, y), subtracting (dx, dy) at every step, until it
// enters a non-zero cell, leaves the map or has taken 1850 steps, with the
// same result as taking the steps one at a time. It walks a whole run of
// steps inside one cell at a time and reads Map only when a cell index
// changes. The start cell should lie inside `map`; if it does not, no step
// is taken and the result is kLeftMap after 0 steps.
MarchResult MarchRay(const CellMap& map, Long x, Long y, Integer dx, Integer dy);

// Whole-number division by a step length (1 to 32768, every |dx| or |dy|),
// exact for every dividend from 0 to 2^31 - 32768, by a multiplication and a
// shift: the march divides a distance by its step length at the start of
// every ray, and a hardware division would cost more than the rest of a
// short ray. The reciprocals are worked out once, on first use, for every
// step length: it is 256 KiB, and every ray the game casts uses one or two
// of its 3,840 distinct step lengths.
class StepDivision {
 public:
  static constexpr std::int32_t kLargestStep = 32768;

  static const StepDivision& Table();

  // floor(n / step) = (n x multiplier) >> shift for n < 2^31, with
  // shift = 31 + l, 2^l the least power of two >= step, and multiplier =
  // ceil(2^shift / step) < 2^32: the product's error is below
  // n / 2^shift < 1 / step, too little to reach the next whole number.
  struct Reciprocal {
    std::uint32_t multiplier = 0;
    std::uint32_t shift = 0;
  };
  Reciprocal Of(std::int32_t step) const { return reciprocals_[static_cast<std::size_t>(step)]; }

  // floor(units / step) and ceil(units / step).
  std::int32_t Floor(std::int32_t units, std::int32_t step) const {
    const Reciprocal r = Of(step);
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(units) * r.multiplier) >> r.shift);
  }
  std::int32_t Ceil(std::int32_t units, std::int32_t step) const { return Floor(units + (step - 1), step); }

 private:
  StepDivision();

  std::vector<Reciprocal> reciprocals_;  // index: the step length
};

// The table index for a ray angle: the angle itself inside -160 to 2400,
// otherwise the equivalent angle a whole number of 1920-unit turns away.
int TableAngleOf(int ray_angle);

// The start of every ray of a frame, or nothing when the player's position
// cannot start a ray (no map, not a Long, or outside the map).
enum class StartFault { kNone, kNoMap, kNotALong, kOffMap };
struct RayStart {
  StartFault fault = StartFault::kNone;
  Long x = 0;
  Long y = 0;
};
RayStart RayStartOf(const GameState& state);

enum class ColumnOutcome {
  kDrawn,        // a slice is copied
  kNoMap,        // no level loaded: nothing drawn
  kStartOffMap,  // the player's position is not inside the map: nothing drawn
  kLeftMap,      // the ray left the map before meeting a non-zero cell: nothing drawn
  kTooFar,       // the ray needed more than 1850 steps: nothing drawn
  kNoWallPicture,  // the hit code is above 8 (no level makes one): nothing drawn
};

// Everything DrawView works out for one column.
struct ColumnPlan {
  ColumnOutcome outcome = ColumnOutcome::kNoMap;
  int ray_angle = 0;    // Angle - 160 + column
  int table_angle = 0;  // the table index used for it (TableAngleOf)
  Long start_x = 0, start_y = 0;
  Integer dx = 0, dy = 0;
  int steps = 0;        // steps taken (0 when the march did not run)
  Long x = 0, y = 0;    // the tip where the march ended
  Byte hit = 0;         // hit code, 1 to 8, when drawn
  Integer band = 0, h = 0, fx = 0, fy = 0, t = 0;
  int wall = 0;         // WallPic index (1 to 8) the strip comes from
  Rect source;          // in WallPic(wall)
  Rect dest;            // in PB

  bool Draws() const { return outcome == ColumnOutcome::kDrawn; }
};

// The step deltas of a table angle: sin / 37 x 1,200,000 and
// cos / 37 x 1,200,000, rounded half to even.
struct StepDeltas {
  Integer dx = 0, dy = 0;
};
StepDeltas StepDeltasOf(const KORVAN_MOD& mod, int table_angle);

// The plan of one column (0 to 319) of the current frame.
ColumnPlan PlanColumn(const GameState& state, int column);

// Draws the 320 columns of the view into `pb`, as 320 one-pixel stretch
// copies would.
void DrawView(const GameState& state, const WallPictures& walls, Surface& pb);

// PB's 320 x 240 corner, doubled onto 640 x 480 at the window surface's
// top-left.
void PresentView(const Surface& pb, Surface& window_surface);

}  // namespace mc
