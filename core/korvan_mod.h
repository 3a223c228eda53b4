#pragma once
// The player's pose and the four lookup tables that turn each frame's
// trigonometry and perspective into plain array reads.

#include "core/numeric.h"
#include "core/offset_array.h"

namespace mc {

// One table unit is 0.1875 degree, and the degree is taken as 3.1415 / 180
// radian: 1920 units make (almost) a full turn on that scale.
inline constexpr double kDegreesPerUnit = 0.1875;
inline constexpr double kRadiansPerDegree = 0.01745277777777778;  // 3.1415 / 180

// Angle tables reach from the leftmost view ray at Angle 0 (-160) to the
// forward direction at the largest turned angle (1920 + 480).
using AngleTable = OffsetArray<double, -160, 2400>;
// Ray-length tables, one entry per number of march steps a ray can take.
using StepTable = OffsetArray<Integer, 1, 1850>;

inline constexpr int kMaxRaySteps = StepTable::kHigh;

struct KORVAN_MOD {
  double PlayerX = 0.0;  // cells
  double PlayerY = 0.0;  // cells
  Integer Angle = 0;     // table units; 0 looks toward smaller y
  // Shared by the table builder, the title screen's delay loops and the
  // texture loading loop: a game started from inside a delay loop leaves its
  // last value there, and the delay loop carries on from it.
  Integer LoopIndex = 0;
  Integer BandNumber = 0;

  AngleTable SinTable;
  AngleTable CosTable;
  StepTable HeightTable;  // half-height in view pixels of a wall n steps away
  StepTable BandTable;    // x offset of the texture band for a wall n steps away
};

void BuildTables(KORVAN_MOD& mod);

}  // namespace mc
