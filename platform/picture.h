#pragma once
// A decoded picture in memory: the unit that picture files, built-in images
// and a surface's background are made of.

#include <cstdint>
#include <vector>

namespace mc {

// Pixels are kept as 0x00RRGGBB, the layout the display takes without
// conversion. Colours the game compares (GetPixel, the level legend) are
// 0x00BBGGRR instead: red in the low byte.
using Pixel = std::uint32_t;
using ColorRef = std::uint32_t;

constexpr ColorRef ToColorRef(Pixel p) {
  return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}
constexpr Pixel FromColorRef(ColorRef c) { return ToColorRef(c); }  // the swap is its own inverse
constexpr Pixel MakePixel(unsigned r, unsigned g, unsigned b) {
  return ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
}

// The largest picture side the game accepts from a file or makes a surface.
inline constexpr int kMaxPictureSide = 16384;
// The most pixels a picture file may hold, whatever its sides: 64 MiB once
// decoded, 4096 x 4096 or any long thin strip of the same area.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 24;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // row-major, top row first

  Picture() = default;
  Picture(int w, int h, Pixel fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

  bool Empty() const { return width == 0 || height == 0; }
  Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  bool operator==(const Picture&) const = default;
};

}  // namespace mc
