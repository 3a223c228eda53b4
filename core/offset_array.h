#pragma once
// A fixed array indexed from Lo to Hi inclusive, so the tables keep the index
// ranges the game reasons in (angles -160 to 2400, ray lengths 1 to 1850)
// instead of a zero-based copy with offsets scattered through the code.

#include <array>
#include <cassert>
#include <cstddef>

namespace mc {

template <typename T, int Lo, int Hi>
class OffsetArray {
  static_assert(Lo <= Hi);

 public:
  static constexpr int kLow = Lo;
  static constexpr int kHigh = Hi;
  static constexpr std::size_t kSize = static_cast<std::size_t>(Hi - Lo + 1);

  static constexpr bool Contains(long index) { return index >= Lo && index <= Hi; }

  constexpr T& operator()(int index) {
    assert(Contains(index));
    return values_[static_cast<std::size_t>(index - Lo)];
  }
  constexpr const T& operator()(int index) const {
    assert(Contains(index));
    return values_[static_cast<std::size_t>(index - Lo)];
  }

 private:
  std::array<T, kSize> values_{};
};

}  // namespace mc
