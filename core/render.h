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
#include "core/march.h"
#include "core/numeric.h"
#include "core/pose.h"
#include "platform/rect.h"
#include "platform/surface.h"

namespace mc {

// WallPic(1) .. WallPic(8) at indices 0 .. 7.
using WallPictures = std::array<Surface, 8>;

// The view: 320 x 240 at PB's top-left, slices centred on row 120; the
// window gets it doubled.
inline constexpr int kViewWidth = 320;
inline constexpr int kViewHeight = 240;
// The view fills the 640 x 480 window doubled.
inline constexpr int kViewScale = 2;
inline constexpr int kViewCentreRow = 120;
inline constexpr int kHalfViewAngle = 160;  // column c looks along Angle - 160 + c
inline constexpr int kTextureBandSide = 100;
inline constexpr int kFullTurn = 1920;  // table units of one turn on the tables' scale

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
// The same from any pose on `map`.
RayStart RayStartFrom(const CellMap& map, const Pose& pose);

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

// Draws the 320 columns of the view from `pose` on `map` into `pb`, as 320
// one-pixel stretch copies would. It only reads: a pose between two frames
// is drawn without lending it to the game.
void DrawView(const CellMap& map, const KORVAN_MOD& tables, const Pose& pose, const WallPictures& walls,
              Surface& pb);
// The view from where the game's player stands.
void DrawView(const GameState& state, const WallPictures& walls, Surface& pb);

// PB's 320 x 240 corner, doubled onto 640 x 480 at the window surface's
// top-left.
void PresentView(const Surface& pb, Surface& window_surface);

}  // namespace mc
