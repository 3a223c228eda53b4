#pragma once
// How the game's picture is enlarged for a screen: by the largest whole
// factor that fits, centred, each picture pixel a square block of screen
// pixels. Written once for every factor and every backend that draws into
// its own pixels, so the cost of a present is one pass over the pixels the
// player sees and nothing more.

#include <cstddef>

#include "platform/picture.h"
#include "platform/rect.h"

namespace mc {

class Surface;

// Where a `width` x `height` picture stands on a `screen_width` x
// `screen_height` screen: the largest whole factor that fits (1 where none
// does, the picture then overhanging the screen evenly), centred.
struct Placement {
  Rect rect;
  int factor = 1;
  bool operator==(const Placement&) const = default;
};
Placement PlaceByWholeFactor(int width, int height, int screen_width, int screen_height);

// Screen pixel (x, y) as a pixel of the placed picture, rounding toward
// the top-left so that the border maps outside the picture.
struct PicturePoint {
  int x = 0, y = 0;
};
PicturePoint ToPicture(const Placement& placement, int x, int y);

// Writes the top-left `width` x `height` of `picture`, each pixel a
// `factor` x `factor` block, at `out`, whose rows are `out_pitch` pixels
// apart. The caller sees that all of it fits.
void ScaleByWholeFactor(const Surface& picture, int width, int height, int factor, Pixel* out,
                        std::size_t out_pitch);

}  // namespace mc
