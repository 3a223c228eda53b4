/*
 * Draws the game's view of the grid through the game's renderer onto an off-screen surface. The
 * surface is kept across renders. SetWalls fills each texture set's wall pictures before Render
 * uses them. Render reloads the level state only when the grid differs from the last one it
 * loaded.
 */
#include "tools/editor/live_view.h"

#include "core/level.h"

namespace mc::editor {

LiveView::LiveView(Picture background) : pb_(kViewWidth, kViewHeight) { pb_.SetPicture(std::move(background), false); }

void LiveView::SetWalls(TextureSet set, const std::array<Picture, 8>& pictures) {
  WallPictures& walls = walls_[static_cast<std::size_t>(set)];
  for (std::size_t i = 0; i < pictures.size(); ++i) walls[i].SetPicture(pictures[i], true);
}

Picture LiveView::Render(const Grid& grid, const Pose& pose, TextureSet set) {
  if (!state_ || !(grid == loaded_grid_)) {
    // A grid is at most 255 cells a side, which always loads.
    auto loaded = MakeLevelState(PictureOf(grid));
    // On a failed load, a blank view is returned and the earlier state stays as it was.
    if (!loaded) return Picture(kViewWidth, kViewHeight);
    state_ = std::move(*loaded);
    loaded_grid_ = grid;
  }
  state_->Mod.PlayerX = pose.x;
  state_->Mod.PlayerY = pose.y;
  state_->Mod.Angle = static_cast<Integer>(pose.angle);
  pb_.Clear();
  DrawView(*state_, walls_[static_cast<std::size_t>(set)], pb_);
  return pb_.CurrentImage();
}

}  // namespace mc::editor
