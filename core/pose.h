#pragma once
// Where the player stands and looks, and the view from any such pose. The
// frames move the player in steps of 0.1 cell and 26 angle units; a display
// that refreshes faster than the frames come can show the poses between two
// frames, drawn exactly as a frame would draw them, so a turn or a walk
// glides instead of judders. Only what is shown changes: the frames, PB and
// every rule stay as they are.

#include "core/game_state.h"

namespace mc {

struct Pose {
  double x = 0.0;  // cells
  double y = 0.0;
  int angle = 0;   // table units

  bool operator==(const Pose&) const = default;
};

Pose PoseOf(const KORVAN_MOD& mod);

// The pose `fraction` (0 to 1) of the way from `from` to `to`: the position
// along the straight line, the angle the shorter way round a whole turn,
// rounded to a whole table unit (the renderer's finest). A turn over the
// wrap point (-26 to 1760, or back) is thus a short turn, not a spin round.
// Fraction 0 gives `from` and 1 gives `to` exactly.
Pose PoseBetween(const Pose& from, const Pose& to, double fraction);

}  // namespace mc
