#pragma once
// The pictures built into the game: the view background and the
// icon. The title picture is drawn by title.h with the game's own renderer.

#include <array>
#include <cstdint>

#include "platform/picture.h"

namespace mc::gen {

// 320 x 240, one colour a row: (119, 43, 26) down to row 4, then each channel
// linear to (179, 179, 179) at row 239, rounded to the nearest unit.
Picture ViewBackground();

// The standard 16-colour palette, as 0x00RRGGBB, in its usual order
// (black, maroon, green, olive, navy, purple, teal, silver, grey, red, lime,
// yellow, blue, fuchsia, aqua, white).
extern const std::array<Pixel, 16> kPalette16;

// 32 x 32 palette indices, -1 for a transparent pixel.
struct IconImage {
  std::array<std::array<int, 32>, 32> index{};  // [y][x]
};
IconImage Icon();

}  // namespace mc::gen
