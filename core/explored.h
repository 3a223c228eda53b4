#pragma once
// The cells the view has shown since a game started: every cell a ray of
// the view crossed, and the wall or exit each ray met. The map (M) draws
// them; they follow the game and change nothing of it.

#include <cstdint>
#include <vector>

#include "core/game_state.h"

namespace mc {

class ExploredCells {
 public:
  // A new game on a map of this side: nothing seen yet.
  void Reset(int side);
  // Adds what the view of the current pose shows. Rays are followed in
  // quarter-cell samples on the renderer's grid (cell n spans n to n + 1),
  // up to 64 cells, to their first wall or the map's edge.
  void MarkView(const GameState& state);
  bool Seen(int x, int y) const {
    return x >= 0 && y >= 0 && x < side_ && y < side_ && seen_[Index(x, y)] != 0;
  }
  int Side() const { return side_; }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(side_) + static_cast<std::size_t>(x); }

  int side_ = 0;
  std::vector<std::uint8_t> seen_;
};

}  // namespace mc
