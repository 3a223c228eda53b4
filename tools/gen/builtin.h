#pragma once
// The pictures built into the game: the view background and the
// icon. The title picture is drawn by title.h with the game's own renderer.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

// The same picture drawn smooth for desktops, `size` pixels square: each
// pixel the mean colour of the design under it, and the share of it the
// rounded tile covers as its alpha. 0xAARRGGBB, row by row from the top.
struct SmoothIcon {
  int size = 0;
  std::vector<std::uint32_t> argb;
};
SmoothIcon DesktopIcon(int size);

// The sizes the desktop's icon theme gets (hicolor asks for 48 and up).
inline constexpr std::array<int, 4> kDesktopIconSizes = {48, 64, 128, 256};
// Where the icon of that size lives in the source tree: assets/icons/48x48/mazecaster.png.
inline std::string DesktopIconPath(int size) {
  return "assets/icons/" + std::to_string(size) + "x" + std::to_string(size) + "/mazecaster.png";
}

// The sizes an installed web app asks for (its manifest's icons), in the
// browser's site beside the page: platform/web/site/icon-192.png.
inline constexpr std::array<int, 2> kWebIconSizes = {192, 512};
inline std::string WebIconPath(int size) { return "platform/web/site/icon-" + std::to_string(size) + ".png"; }

}  // namespace mc::gen
