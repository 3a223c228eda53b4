#include "core/pose.h"

#include <cmath>

namespace mc {

Pose PoseOf(const KORVAN_MOD& mod) { return {mod.PlayerX, mod.PlayerY, int{mod.Angle}}; }

Pose PoseBetween(const Pose& from, const Pose& to, double fraction) {
  if (fraction <= 0.0) return from;
  if (fraction >= 1.0) return to;
  int turn = (to.angle - from.angle) % kFullTurn;
  if (turn > kFullTurn / 2) turn -= kFullTurn;
  if (turn < -kFullTurn / 2) turn += kFullTurn;
  Pose between;
  between.x = from.x + (to.x - from.x) * fraction;
  between.y = from.y + (to.y - from.y) * fraction;
  between.angle = from.angle + static_cast<int>(std::lround(turn * fraction));
  return between;
}

void DrawViewFrom(GameState& state, const Pose& pose, const WallPictures& walls, Surface& view) {
  // The renderer reads the pose from the game's state: lend it this one for
  // the drawing and put the game's own back, so nothing the rules see moves.
  KORVAN_MOD& mod = state.Mod;
  const Pose own = PoseOf(mod);
  mod.PlayerX = pose.x;
  mod.PlayerY = pose.y;
  mod.Angle = static_cast<Integer>(pose.angle);
  view.Clear();
  DrawView(state, walls, view);
  mod.PlayerX = own.x;
  mod.PlayerY = own.y;
  mod.Angle = static_cast<Integer>(own.angle);
}

}  // namespace mc
