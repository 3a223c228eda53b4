#pragma once
// The march: one ray stepped through the map in fixed point until it
// enters a non-zero cell, walked a whole cell at a time. It knows the map
// and the step, nothing of columns, pictures or the view; the renderer
// (render.h) plans a column around it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/cell_map.h"
#include "core/korvan_mod.h"  // kMaxRaySteps: the march is as long as the ray-length tables
#include "core/numeric.h"

namespace mc {

// Fixed-point map positions: 1,200,000 units a cell, a hundredth of a cell
// is 12,000 units; a step is about 1/37 cell.
inline constexpr Long kUnitsPerCell = 1'200'000;
inline constexpr Long kUnitsPerHundredth = 12'000;
inline constexpr double kStepsPerCell = 37.0;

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

}  // namespace mc
