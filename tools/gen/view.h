#pragma once
// The game's own frame (core/frame.h) run off-screen: a level picture or a
// hand-made map, a texture set and a pose in, the 320 x 240 view out.

#include <array>
#include <string>

#include "platform/expected.h"
#include "platform/picture.h"

namespace mc::gen {

struct Pose {
  double x = 0, y = 0;
  int angle = 0;
};

// The first frame of the level with no key held: the level picture is
// loaded as the game loads it, and `pose` (when given) replaces the start
// position and angle. Says why when the level does not load.
Expected<Picture, std::string> RenderView(const Picture& level, const std::array<Picture, 8>& textures,
                                          const Pose* pose = nullptr);

}  // namespace mc::gen
