#pragma once
// A small deterministic random source: the same seed gives the same numbers
// on every machine and compiler (the standard library's distributions do
// not promise that, so none is used).

#include <cstdint>
#include <initializer_list>

namespace mc::gen {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // [0, 1)
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Uniform(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  // lo..hi inclusive
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
  bool Chance(double p) { return Uniform() < p; }

 private:
  std::uint64_t state_;
};

// A hash of a few integers to [0, 1): noise lattices and per-brick colours.
inline double Hash01(std::int64_t a, std::int64_t b = 0, std::int64_t c = 0, std::uint64_t seed = 0) {
  std::uint64_t z = seed ^ 0x51ED270B27A5F3C1ull;
  for (std::int64_t v : {a, b, c}) {
    z ^= static_cast<std::uint64_t>(v) + 0x9E3779B97F4A7C15ull + (z << 6) + (z >> 2);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
  }
  return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace mc::gen
