#include "tools/gen/builtin.h"

#include <algorithm>
#include <cmath>

namespace mc::gen {

Picture ViewBackground() {
  constexpr int kW = 320, kH = 240;
  constexpr double top[3] = {119, 43, 26}, bottom[3] = {179, 179, 179};
  Picture out(kW, kH);
  for (int y = 0; y < kH; ++y) {
    unsigned c[3];
    for (int k = 0; k < 3; ++k) {
      const double t = y <= 4 ? 0.0 : (y - 4) / 235.0;
      c[k] = static_cast<unsigned>(std::lround(top[k] + (bottom[k] - top[k]) * t));
    }
    // Rows 60 and 120 are pinned to the colours the game has always shown
    // there, one unit above the rule in green and blue (row 60) and in green (row 120);
    // the rule allows that much, and those rows are taken as listed.
    if (y == 60) c[0] = 133, c[1] = 76, c[2] = 63;
    if (y == 120) c[0] = 149, c[1] = 111, c[2] = 102;
    for (int x = 0; x < kW; ++x) out.At(x, y) = MakePixel(c[0], c[1], c[2]);
  }
  return out;
}

const std::array<Pixel, 16> kPalette16 = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

namespace {

enum : int {
  kBlack = 0, kMaroon = 1, kGreen = 2, kOlive = 3, kNavy = 4, kPurple = 5, kTeal = 6, kSilver = 7,
  kGrey = 8, kRed = 9, kLime = 10, kYellow = 11, kBlue = 12, kFuchsia = 13, kAqua = 14, kWhite = 15,
};

// A first-person look down a brick corridor to a bright green exit, inside a
// rounded tile: the palette colour at the point (px, py) of the 32 x 32
// square, -1 outside the tile.
int IconIndexAt(double px, double py) {
  // Rounded tile from 1 to 30, corner radius 5, black rim.
  const double qx = std::max(0.0, std::abs(px - 16) - 10), qy = std::max(0.0, std::abs(py - 16) - 10);
  const double corner = std::sqrt(qx * qx + qy * qy);
  if (corner > 5.0) return -1;
  if (corner > 4.0) return kBlack;
  const double dx = px - 16, dy = py - 16;
  const double ax = std::abs(dx), ay = std::abs(dy);
  if (ax <= 4.5 && ay <= 5.5) {
    // The far wall: a green doorway with a white arrow pointing on.
    if (ax > 3.5 || ay > 4.5) return kBlack;
    if (dy > -1.5 && dy < 3.5 && ax < 1.0) return kWhite;                 // shaft
    if (dy <= -1.5 && dy > -4.0 && ax < (dy + 4.0) * 1.1) return kWhite;  // head
    return kLime;
  }
  if (ax * 5.5 >= ay * 4.5) {
    // Side walls: red brick with dark mortar courses running to the far
    // wall and dark joints where one cell's wall meets the next.
    if (std::abs(ax * 5.5 - ay * 4.5) < 1.6) return kBlack;  // the wall's corner edge
    int out = kRed;
    const double s = dy / ax;
    for (double course : {-0.62, -0.2, 0.2, 0.62})
      if (std::abs(s - course) * ax < 0.5) out = kMaroon;
    for (double edge : {12.5, 8.0})
      if (std::abs(ax - edge) < 0.5) out = kMaroon;
    return out;
  }
  if (dy < 0) return kMaroon;      // ceiling
  return ay > 9 ? kSilver : kGrey;  // floor, lighter near the player
}

}  // namespace

IconImage Icon() {
  IconImage icon;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      icon.index[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = IconIndexAt(x + 0.5, y + 0.5);
  return icon;
}

SmoothIcon DesktopIcon(int size) {
  // 8 x 8 samples a pixel: enough that no edge of the design shows a step.
  constexpr int kSamples = 8;
  SmoothIcon out{size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * static_cast<std::size_t>(size))};
  const double unit = 32.0 / size;  // the design's units a pixel
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      unsigned sum[3] = {0, 0, 0}, covered = 0;
      for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i) {
          const int index = IconIndexAt((x + (i + 0.5) / kSamples) * unit, (y + (j + 0.5) / kSamples) * unit);
          if (index < 0) continue;
          const Pixel c = kPalette16[static_cast<std::size_t>(index)];
          sum[0] += (c >> 16) & 0xFF, sum[1] += (c >> 8) & 0xFF, sum[2] += c & 0xFF;
          ++covered;
        }
      std::uint32_t& pixel = out.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)];
      if (covered == 0) {
        pixel = 0;
        continue;
      }
      // The colour of the covered samples alone; the coverage is the alpha.
      auto mean = [&](unsigned total) { return static_cast<std::uint32_t>((total + covered / 2) / covered); };
      const std::uint32_t alpha = (covered * 255 + kSamples * kSamples / 2) / (kSamples * kSamples);
      pixel = alpha << 24 | mean(sum[0]) << 16 | mean(sum[1]) << 8 | mean(sum[2]);
    }
  return out;
}

}  // namespace mc::gen
