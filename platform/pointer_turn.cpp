#include "platform/pointer_turn.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/gamepad_keys.h"

namespace mc {

int StickTurnUnits(double share) {
  const double push = std::clamp(std::fabs(share), 0.0, 1.0);
  if (push < kStickDeadZoneShare) return 0;
  const double past = (push - kStickDeadZoneShare) / (1.0 - kStickDeadZoneShare);
  const int units = static_cast<int>(std::lround(past * kStickTurnUnits));
  return share < 0 ? -units : units;
}

int PointerTurn::Take(int stick_units) {
  // Truncated toward zero, so the leftover keeps its sign and a motion
  // back the other way cancels it.
  const std::int64_t units = pending_ / kPointerCountsPerUnit;
  pending_ -= units * kPointerCountsPerUnit;
  constexpr std::int64_t kMost = std::numeric_limits<int>::max() / 2;
  return static_cast<int>(std::clamp<std::int64_t>(units + stick_units, -kMost, kMost));
}

}  // namespace mc
