#pragma once
// The level's cells, indexed (x, y) from 0 to the highest index on both
// axes, x first.

#include <cstddef>
#include <vector>

#include "core/numeric.h"

namespace mc {

// Cell codes: what a cell is.
namespace cell {
inline constexpr Byte kOpen = 0;
inline constexpr Byte kFirstWall = 1;  // walls 1 to 7 draw with wall texture 1 to 7
inline constexpr Byte kLastWall = 7;
inline constexpr Byte kExit = 8;       // stops rays like a wall; drawn with texture 8
}  // namespace cell

class CellMap {
 public:
  CellMap() = default;  // no level loaded yet
  explicit CellMap(int highest_index)
      : side_(highest_index + 1), cells_(static_cast<std::size_t>(side_) * static_cast<std::size_t>(side_), cell::kOpen) {}

  bool Allocated() const { return side_ > 0; }
  int Side() const { return side_; }
  int HighestIndex() const { return side_ - 1; }
  bool Contains(long x, long y) const { return x >= 0 && y >= 0 && x < side_ && y < side_; }

  Byte operator()(int x, int y) const { return cells_[Offset(x, y)]; }
  Byte& operator()(int x, int y) { return cells_[Offset(x, y)]; }

  // Column x, cells y = 0 up, contiguous.
  const Byte* Column(int x) const { return cells_.data() + Offset(x, 0); }

 private:
  std::size_t Offset(int x, int y) const {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(side_) + static_cast<std::size_t>(y);
  }

  int side_ = 0;
  std::vector<Byte> cells_;
};

}  // namespace mc
