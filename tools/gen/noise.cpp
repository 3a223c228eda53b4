/*
 * Periodic value noise, its fractal sum, and cellular noise, all built on Hash01 lattice values.
 * Lattice indices are wrapped modulo the cell count, so the patterns tile across u = 0..1. Fbm
 * layers ValueNoise calls, and Worley picks the nearest two jittered cell points.
 */
#include "tools/gen/noise.h"

#include <cmath>

#include "tools/gen/rng.h"

namespace mc::gen {

namespace {
// Quintic ease 6t^5 - 15t^4 + 10t^3, flat in slope and curvature at 0 and 1, so lattice lines
// don't show.
double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
// Non-negative remainder, e.g. Wrap(-1, 8) = 7.
std::int64_t Wrap(std::int64_t i, std::int64_t n) { return ((i % n) + n) % n; }
}  // namespace

double ValueNoise(double u, double v, int period, std::uint64_t seed) {
  const double x = u * period, y = v * period;
  const double fx = std::floor(x), fy = std::floor(y);
  const std::int64_t ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
  const double tx = Fade(x - fx), ty = Fade(y - fy);
  auto h = [&](std::int64_t a, std::int64_t b) { return Hash01(Wrap(a, period), Wrap(b, period), period, seed); };
  const double a = h(ix, iy), b = h(ix + 1, iy), c = h(ix, iy + 1), d = h(ix + 1, iy + 1);
  // Bilinear blend of the four corners, weighted by the eased fractions.
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double Fbm(double u, double v, int period, int octaves, std::uint64_t seed, double gain) {
  double sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Shifting the period doubles the cells each octave, so every octave still tiles; the seed
    // offset keeps octaves uncorrelated.
    sum += amp * ValueNoise(u, v, period << o, seed + 977 * static_cast<std::uint64_t>(o));
    norm += amp;
    amp *= gain;
  }
  return sum / norm;
}

Cellular Worley(double u, double v, int cols, int rows, std::uint64_t seed, double jitter, double aspect) {
  const double x = u * cols, y = v * rows;
  const std::int64_t ix = static_cast<std::int64_t>(std::floor(x)), iy = static_cast<std::int64_t>(std::floor(y));
  Cellular best;
  best.f1 = best.f2 = 1e9;
  // Points sit within half the jitter of their cell centre, so a 5x5 neighbourhood holds both
  // nearest points.
  for (std::int64_t j = iy - 2; j <= iy + 2; ++j)
    for (std::int64_t i = ix - 2; i <= ix + 2; ++i) {
      const std::int64_t wi = Wrap(i, cols), wj = Wrap(j, rows);
      const double px = i + 0.5 + (Hash01(wi, wj, 1, seed) - 0.5) * jitter;
      const double py = j + 0.5 + (Hash01(wi, wj, 2, seed) - 0.5) * jitter;
      const double dx = (px - x) * aspect, dy = py - y;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d < best.f1) {
        best.f2 = best.f1;
        best.f1 = d;
        // The id comes from wrapped indices, so one point has the same id on either side of the
        // wrap; cx and cy may fall outside 0..1.
        best.id = wj * cols + wi;
        best.cx = px / cols;
        best.cy = py / rows;
      } else if (d < best.f2) {
        best.f2 = d;
      }
    }
  return best;
}

}  // namespace mc::gen
