#pragma once
// The editor's live view: the game's own renderer (core/render.h) drawn
// off-screen from any cell of the grid, with either texture set, so the page
// shows exactly the picture the game would show there.

#include <array>
#include <memory>

#include "core/game_state.h"
#include "core/render.h"
#include "platform/picture.h"
#include "platform/surface.h"
#include "tools/editor/editor_grid.h"

namespace mc::editor {

// The two texture sets of the options screen, in its order.
enum class TextureSet { kReal = 0, kWierd = 1 };
inline constexpr int kTextureSets = 2;

struct Pose {
  double x = 0, y = 0;  // map cells: a start at (x, y) stands at (x, y)
  int angle = 0;        // table units; 0 faces the top of the picture
};

class LiveView {
 public:
  // The view's background (PB's own picture) and each set's WallPic(1..8).
  explicit LiveView(Picture background);
  void SetWalls(TextureSet set, const std::array<Picture, 8>& pictures);
  const WallPictures& Walls(TextureSet set) const { return walls_[static_cast<std::size_t>(set)]; }

  // The 320 x 240 view from `pose` on `grid`, as a frame of a game standing
  // there with no key held draws it: PB cleared to its background, then
  // DrawView.
  Picture Render(const Grid& grid, const Pose& pose, TextureSet set);

 private:
  std::array<WallPictures, kTextureSets> walls_;
  Surface pb_;
  // The level is loaded again only when the grid has changed.
  Grid loaded_grid_;
  std::unique_ptr<GameState> state_;
};

}  // namespace mc::editor
