#pragma once
// The ray march taken literally, one step at a time: the reference
// that the fast march (MarchRay) must equal on every ray. Shared by the
// tests and the benchmarks.

#include "core/cell_map.h"
#include "core/korvan_mod.h"
#include "core/march.h"

namespace mc {

// Same contract as MarchRay: start inside the map; ends on the first
// non-zero cell, on the first cell outside the map, or after step 1850.
inline MarchResult LiteralMarch(const CellMap& map, Long x, Long y, Integer dx, Integer dy) {
  MarchResult r;
  for (int steps = 1; steps <= kMaxRaySteps; ++steps) {
    x = x - dx;
    y = y - dy;
    const Long cx = x / kUnitsPerCell;  // truncates toward zero
    const Long cy = y / kUnitsPerCell;
    r.steps = steps;
    r.x = x;
    r.y = y;
    if (!map.Contains(cx, cy)) {
      r.end = MarchEnd::kLeftMap;
      return r;
    }
    const Byte code = map(cx, cy);
    if (code != cell::kOpen) {
      r.end = MarchEnd::kHit;
      r.code = code;
      return r;
    }
  }
  r.end = MarchEnd::kTooFar;
  return r;
}

}  // namespace mc
