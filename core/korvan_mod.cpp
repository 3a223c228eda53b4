#include "core/korvan_mod.h"

#include <cmath>

namespace mc {

namespace {

// 4144 = 112 x 37: a ray advances about 1/37 cell a step, so a wall one cell
// away (37 steps) stands 2 x 112 = 224 view pixels tall.
constexpr double kHeightScale = 4144.0;
constexpr int kBands = 5;
constexpr int kStepsPerBand = 100;

}  // namespace

void BuildTables(KORVAN_MOD& mod) {
  // LoopIndex is the loop variable itself and, like any counted loop's,
  // ends one past the last value.
  for (mod.LoopIndex = AngleTable::kLow; mod.LoopIndex <= AngleTable::kHigh; ++mod.LoopIndex) {
    const int a = mod.LoopIndex;
    double r = a * kDegreesPerUnit;
    r = r * kRadiansPerDegree;
    mod.SinTable(a) = std::sin(r);
    mod.CosTable(a) = std::cos(r);
  }

  // The band ranges overlap (1-370, 101-740, ...) and each band overwrites
  // the one before, leaving bands of 100 steps with the last open-ended.
  for (mod.BandNumber = 1; mod.BandNumber <= kBands; ++mod.BandNumber) {
    const int b = mod.BandNumber;
    const Integer last = *RoundToInteger(b * (double{kMaxRaySteps} / kBands));
    const Integer first = static_cast<Integer>((b - 1) * kStepsPerBand + 1);
    for (mod.LoopIndex = first; mod.LoopIndex <= last; ++mod.LoopIndex) {
      const int n = mod.LoopIndex;
      mod.HeightTable(n) = *RoundToInteger(kHeightScale / n);
      mod.BandTable(n) = static_cast<Integer>((b - 1) * kStepsPerBand);
    }
  }
}

}  // namespace mc
