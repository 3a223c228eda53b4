#pragma once
// The game's own renderer (core/render.h) run off-screen: a level picture or
// a hand-made map, a texture set and a pose in, the 320 x 240 view out.

#include <array>

#include "platform/picture.h"

namespace mc::gen {

struct Pose {
  double x = 0, y = 0;
  int angle = 0;
};

// The level picture is loaded as LoadLevel loads it; `pose` (when given)
// replaces the start position and angle.
Picture RenderView(const Picture& level, const std::array<Picture, 8>& textures, const Pose* pose = nullptr);

}  // namespace mc::gen
