#include "tools/gen/view.h"

#include "core/game_state.h"
#include "core/korvan_mod.h"
#include "core/level.h"
#include "core/render.h"
#include "platform/surface.h"
#include "tools/gen/builtin.h"

namespace mc::gen {

Picture RenderView(const Picture& level, const std::array<Picture, 8>& textures, const Pose* pose) {
  auto loaded = MakeLevelState(level);
  if (!loaded) return {};
  GameState& state = **loaded;
  if (pose) {
    state.Mod.PlayerX = pose->x;
    state.Mod.PlayerY = pose->y;
    state.Mod.Angle = static_cast<Integer>(pose->angle);
  }
  WallPictures walls;
  for (std::size_t i = 0; i < 8; ++i) walls[i].SetPicture(textures[i], true);
  Surface pb(kViewWidth, kViewHeight);
  pb.SetPicture(ViewBackground(), false);
  pb.Clear();
  DrawView(state, walls, pb);
  return pb.CurrentImage();
}

}  // namespace mc::gen
