#pragma once
// Noise that repeats across the texture's width, so the left and right edges
// of a band meet without a seam.

#include <cstdint>

namespace mc::gen {

// Value noise on a lattice with `period` cells across u = 0..1 (and the same
// cell size along v). Smooth, 0..1.
double ValueNoise(double u, double v, int period, std::uint64_t seed);
// Sum of `octaves` layers, each twice as fine and `gain` times as strong;
// 0..1 (roughly centred on 0.5).
double Fbm(double u, double v, int period, int octaves, std::uint64_t seed, double gain = 0.5);

// Cellular (Worley) noise: one jittered point per lattice cell of a grid of
// `cols` x `rows` cells over the unit square, wrapping across u and v.
struct Cellular {
  double f1 = 0, f2 = 0;   // distances to the nearest and second nearest point (in cell units)
  std::int64_t id = 0;     // which point is nearest
  double cx = 0, cy = 0;   // the nearest point, in u/v units
};
Cellular Worley(double u, double v, int cols, int rows, std::uint64_t seed, double jitter = 0.8,
                double aspect = 1.0);

}  // namespace mc::gen
