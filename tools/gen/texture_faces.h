#pragma once
// What the texture files share inside the generator: the sampling, a
// little geometry, and each set's band-0 faces.

#include <algorithm>
#include <cmath>

#include "tools/gen/image.h"
#include "tools/gen/textures.h"

namespace mc::gen::faces {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr int kSamples = 3;  // 3 x 3 samples a texel

inline double Frac(double x) { return x - std::floor(x); }

// The distance from (x, y) to the segment from (ax, ay) to (bx, by).
inline double SegmentDistance(double x, double y, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay, wx = x - ax, wy = y - ay;
  const double len2 = vx * vx + vy * vy;
  const double t = len2 > 0 ? std::clamp((wx * vx + wy * vy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(wx - t * vx, wy - t * vy);
}

// Band 0 of texture n (1 to 8) of the realistic set, and of the weird set.
Image RealFace(int n);
Image WierdFace(int n);

}  // namespace mc::gen::faces
