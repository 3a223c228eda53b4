/*
 * Runs one game frame off-screen. The level picture becomes a game state, and the pose, when
 * given, replaces the player's position and angle. The eight textures become wall pictures, and
 * the frame draws into a surface that starts as the view background, which is then returned.
 */
#include "tools/gen/view.h"

#include "core/frame.h"
#include "core/game_state.h"
#include "core/korvan_mod.h"
#include "core/level.h"
#include "core/render.h"
#include "platform/scripted/scripted.h"
#include "platform/surface.h"
#include "tools/gen/builtin.h"

namespace mc::gen {

Expected<Picture, std::string> RenderView(const Picture& level, const std::array<Picture, 8>& textures,
                                          const Pose* pose) {
  auto loaded = MakeLevelState(level);
  if (!loaded) return Fail("the level does not load: " + loaded.error().Message());
  GameState& state = **loaded;
  if (pose) {
    state.Mod.PlayerX = pose->x;
    state.Mod.PlayerY = pose->y;
    state.Mod.Angle = static_cast<Integer>(pose->angle);
  }
  WallPictures walls;
  for (std::size_t i = 0; i < textures.size(); ++i) walls[i].SetPicture(textures[i], true);
  Surface pb(kViewWidth, kViewHeight);
  pb.SetPicture(ViewBackground(), false);
  ScriptedPlatform machine;
  // Keys and window come from a scripted platform. Any frame end other than kDrawn means the
  // surface holds no view, so it is reported as a failure.
  if (RunFrame(state, {machine.keys, machine.window, pb, walls}) != FrameEnd::kDrawn)
    return Fail(std::string("the level ended before its first view"));
  return pb.CurrentImage();
}

}  // namespace mc::gen
