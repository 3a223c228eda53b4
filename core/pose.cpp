/*
 * Reads the player's pose from the game state and blends two poses for display between frames, the
 * angle turning the shorter way round a whole turn.
 */
#include "core/pose.h"

#include <cmath>

#include "core/render.h"

namespace mc {

Pose PoseOf(const KORVAN_MOD& mod) { return {mod.PlayerX, mod.PlayerY, int{mod.Angle}}; }

Pose PoseBetween(const Pose& from, const Pose& to, double fraction) {
  if (fraction <= 0.0) return from;
  if (fraction >= 1.0) return to;
  // % keeps the dividend's sign; from 1760 to -26, turn is -1786, which the next lines move to
  // 134.
  int turn = (to.angle - from.angle) % kFullTurn;
  if (turn > kFullTurn / 2) turn -= kFullTurn;
  if (turn < -kFullTurn / 2) turn += kFullTurn;
  Pose between;
  between.x = from.x + (to.x - from.x) * fraction;
  between.y = from.y + (to.y - from.y) * fraction;
  between.angle = from.angle + static_cast<int>(std::lround(turn * fraction));
  return between;
}

}  // namespace mc
