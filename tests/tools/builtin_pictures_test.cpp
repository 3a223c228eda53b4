// The built-in pictures as embedded in the binary (ui/builtin_pictures.h).

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "tools/gen/builtin.h"
#include "ui/builtin_pictures.h"

namespace mc {
namespace {

// Wraps the bytes in a read-only SDL stream that IMG_Load_RW closes (freesrc 1), then converts to
// ARGB8888 so each test reads a pixel as one 32-bit word with alpha in the top byte and red,
// green, blue below it; a null result means SDL_image could not read the bytes, and callers print
// SDL_GetError.
SdlSurfacePtr Decode(std::span<const std::uint8_t> bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SdlSurfacePtr loaded(IMG_Load_RW(rw, 1));
  if (!loaded) return loaded;
  return SdlSurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Steps down y rows by pitch, which is in bytes and may exceed w * 4, then indexes x as a 32-bit
// word; this relies on the four-byte ARGB8888 layout from the conversion, and the caller keeps x
// and y inside the surface.
std::uint32_t PixelAt(const SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * s->pitch)[x];
}

// Little-endian read of four bytes starting at at; the top byte is widened before the 24-bit shift
// so a value of 128 or more cannot reach int's sign bit, e.g. 40 01 00 00 gives 320.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Checks the 54-byte header (14-byte file header plus 40-byte info header): width at 18, height at
// 22, 16-bit bit count at 28, compression at 30.
TEST(ViewBackground, IsA320By240Uncompressed24BitBmp) {
  const auto bytes = builtin::ViewBackgroundBmp();
  // Guards every header offset read below, the highest being 33.
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(U32(bytes, 18), 320u);
  EXPECT_EQ(U32(bytes, 22), 240u);  // positive: stored bottom-up
  EXPECT_EQ(bytes[28] | (bytes[29] << 8), 24);
  EXPECT_EQ(U32(bytes, 30), 0u);  // BI_RGB
  // A row is 320 * 3 = 960 bytes, already a multiple of four, so rows carry no padding and the
  // size is exactly 54 + 230400.
  EXPECT_EQ(bytes.size(), 54u + 320u * 3u * 240u);
}

TEST(ViewBackground, RowsBlendFromDarkBrownAtTheTopToLightGreyAtTheBottom) {
  const SdlSurfacePtr s = Decode(builtin::ViewBackgroundBmp());
  ASSERT_TRUE(s) << SDL_GetError();
  ASSERT_EQ(s->w, 320);
  ASSERT_EQ(s->h, 240);
  // Splits an ARGB8888 word into red, green, blue, dropping alpha.
  auto rgb = [](std::uint32_t p) { return std::array<int, 3>{int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)}; };
  const double top[3] = {119, 43, 26}, bottom[3] = {179, 179, 179};
  for (int y = 0; y < 240; ++y) {
    const std::uint32_t first = PixelAt(s.get(), 0, y);
    // ASSERT stops at the first differing pixel, so a bad row reports once rather than 319 times.
    for (int x = 1; x < 320; ++x) ASSERT_EQ(PixelAt(s.get(), x, y), first) << "row " << y << " is not one colour";
    const auto c = rgb(first);
    for (int k = 0; k < 3; ++k) {
      // Rows 0 to 4 hold the top colour, then each channel runs linearly over the 235 rows from 4
      // to 239; row 120 red is 119 + 60 * 116 / 235 = 148.6, within 1 of the listed 149.
      const double rule = y <= 4 ? top[k] : top[k] + (bottom[k] - top[k]) * (y - 4) / 235.0;
      EXPECT_LE(std::abs(c[static_cast<std::size_t>(k)] - rule), 1.0) << "row " << y << " channel " << k;
    }
  }
  // Exact colours sampled at the middle column, pinning the rounding the tolerance above allows.
  const struct {
    int row;
    std::array<int, 3> rgb;
  } listed[] = {{0, {119, 43, 26}},    {5, {119, 44, 27}},    {60, {133, 76, 63}},
                {120, {149, 111, 102}}, {180, {164, 145, 141}}, {239, {179, 179, 179}}};
  for (const auto& l : listed) EXPECT_EQ(rgb(PixelAt(s.get(), 160, l.row)), l.rgb) << "row " << l.row;
  for (int y = 0; y <= 4; ++y) EXPECT_EQ(rgb(PixelAt(s.get(), 0, y)), (std::array<int, 3>{119, 43, 26}));
}

TEST(TitlePicture, IsABaseline640By480JpegWithThreeComponents) {
  const auto b = builtin::TitlePictureJpeg();
  ASSERT_GT(b.size(), 4u);
  ASSERT_EQ(b[0], 0xFF);
  ASSERT_EQ(b[1], 0xD8);  // SOI
  bool jfif = false, baseline = false, other_frame = false;
  std::size_t at = 2;
  // Each header segment needs the marker's two bytes and a two-byte length before it can be read.
  while (at + 4 <= b.size()) {
    ASSERT_EQ(b[at], 0xFF) << "marker expected at " << at;
    const std::uint8_t marker = b[at + 1];
    // Data after the start-of-scan marker is entropy-coded rather than length-prefixed segments,
    // so the walk stops there.
    if (marker == 0xD9 || marker == 0xDA) break;  // EOI, or the scan: the headers are done
    // Big-endian length that counts its own two bytes but not the marker, hence the step of 2 +
    // length below.
    const std::size_t length = (b[at + 2] << 8) | b[at + 3];
    if (marker == 0xE0 && length >= 7 && std::string(reinterpret_cast<const char*>(&b[at + 4]), 5) == std::string("JFIF\0", 5))
      jfif = true;
    // SOF0 layout: precision at +4, height at +5 and +6, width at +7 and +8, component count at
    // +9.
    if (marker == 0xC0) {
      baseline = true;
      EXPECT_EQ(b[at + 4], 8) << "sample precision";
      EXPECT_EQ((b[at + 5] << 8) | b[at + 6], 480) << "height";
      EXPECT_EQ((b[at + 7] << 8) | b[at + 8], 640) << "width";
      EXPECT_EQ(b[at + 9], 3) << "components";
    } else if (marker >= 0xC1 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      other_frame = true;  // progressive, lossless, arithmetic, ...
    }
    at += 2 + length;
  }
  EXPECT_TRUE(jfif);
  EXPECT_TRUE(baseline);
  EXPECT_FALSE(other_frame);
  // Past the header walk, SDL_image must also decode the full picture at the same size.
  const SdlSurfacePtr s = Decode(b);
  ASSERT_TRUE(s) << SDL_GetError();
  EXPECT_EQ(s->w, 640);
  EXPECT_EQ(s->h, 480);
}

// The game writes "Press 'S' to begin" in bright green (0, 255, 0) over the
// title's top-left corner, a blank line down, in a small sans-serif font:
// about x 0 to 130, y 12 to 30. The rectangle round it, with room to spare,
// is one plain dark colour, so the prompt stands out and touches no letter.
TEST(TitlePicture, LeavesThePromptsCornerPlainAndDark) {
  const SdlSurfacePtr s = Decode(builtin::TitlePictureJpeg());
  ASSERT_TRUE(s) << SDL_GetError();
  ASSERT_EQ(s->w, 640);
  ASSERT_EQ(s->h, 480);
  // Start from the opposite extremes so the first pixel sets both bounds.
  std::array<int, 3> lowest{255, 255, 255}, highest{0, 0, 0};
  // Scans x 0 to 220 and y 0 to 40 inclusive, wider and taller than the prompt's text.
  for (int y = 0; y <= 40; ++y)
    for (int x = 0; x <= 220; ++x) {
      const std::uint32_t p = PixelAt(s.get(), x, y);
      for (int k = 0; k < 3; ++k) {
        // k 0, 1 and 2 shift by 16, 8 and 0, giving red, green and blue.
        const int c = static_cast<int>((p >> (16 - 8 * k)) & 0xFF);
        lowest[static_cast<std::size_t>(k)] = std::min(lowest[static_cast<std::size_t>(k)], c);
        highest[static_cast<std::size_t>(k)] = std::max(highest[static_cast<std::size_t>(k)], c);
      }
    }
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_LE(highest[k], 48) << "channel " << k << ": the corner is not dark";
    EXPECT_LE(highest[k] - lowest[k], 8) << "channel " << k << ": the corner is not plain, from " << lowest[k]
                                         << " to " << highest[k];
  }
}

TEST(Icon, Is32By32In16PaletteColoursWithATransparencyMask) {
  const SdlSurfacePtr s = Decode(builtin::IconPicture());
  ASSERT_TRUE(s) << SDL_GetError();
  ASSERT_EQ(s->w, 32);
  ASSERT_EQ(s->h, 32);
  int transparent = 0;
  std::set<std::uint32_t> colours;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const std::uint32_t p = PixelAt(s.get(), x, y);
      const std::uint32_t alpha = p >> 24;
      // The mask is all or nothing: no pixel is partly see-through.
      ASSERT_TRUE(alpha == 0 || alpha == 255) << x << ", " << y;
      if (alpha == 0) {
        ++transparent;
        continue;
      }
      const std::uint32_t rgb = p & 0xFFFFFF;
      // Every opaque pixel's colour must be one of kPalette16's entries.
      EXPECT_NE(std::find(gen::kPalette16.begin(), gen::kPalette16.end(), rgb), gen::kPalette16.end())
          << std::hex << rgb << " at " << std::dec << x << ", " << y << " is not in the 16-colour palette";
      colours.insert(rgb);
    }
  EXPECT_GT(transparent, 0);
  // Fewer than 256 of the 1024 pixels are transparent.
  EXPECT_LT(transparent, 32 * 32 / 4);
  EXPECT_GE(colours.size(), 4u);
  EXPECT_LE(colours.size(), 16u);
  // The corners are see-through, the middle is not.
  EXPECT_EQ(PixelAt(s.get(), 0, 0) >> 24, 0u);
  EXPECT_EQ(PixelAt(s.get(), 16, 16) >> 24, 255u);
}

// The icon theme's copies, as committed: each at its size, the tile's
// rounded edge smooth in the alpha channel, and the same picture as the
// 32-pixel icon (sampled at the middle of the design's flat areas).
// The installed web app's icons are drawn the same way.
TEST(DesktopIcons, AreTheIconDrawnSmoothAtEachThemeSize) {
  const SdlSurfacePtr small = Decode(builtin::IconPicture());
  ASSERT_TRUE(small) << SDL_GetError();
  std::vector<std::pair<int, std::string>> icons;
  // Desktop and web sizes are checked alike, each with its path relative to the source tree.
  for (const int size : gen::kDesktopIconSizes) icons.emplace_back(size, gen::DesktopIconPath(size));
  for (const int size : gen::kWebIconSizes) icons.emplace_back(size, gen::WebIconPath(size));
  for (const auto& [size, relative] : icons) {
    const std::string path = std::string(MAZECASTER_SOURCE_DIR) + "/" + relative;
    SdlSurfacePtr loaded(IMG_Load(path.c_str()));
    ASSERT_TRUE(loaded) << path << ": " << SDL_GetError();
    const SdlSurfacePtr s(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_EQ(s->w, size) << path;
    ASSERT_EQ(s->h, size) << path;
    // The rounded tile leaves its top-left pixel fully transparent.
    EXPECT_EQ(PixelAt(s.get(), 0, 0) >> 24, 0u) << path;
    int partly_covered = 0;
    for (int x = 0; x < size; ++x) {
      // Row size / 10 crosses the rounded corners, where partial alpha shows a smoothed edge; at
      // size 256 this is row 25.
      const std::uint32_t alpha = PixelAt(s.get(), x, size / 10) >> 24;
      if (alpha > 0 && alpha < 255) ++partly_covered;
    }
    EXPECT_GT(partly_covered, 0) << path << ": the rounded corners have no smooth edge";
    // In the 32-pixel design: the doorway's green, the ceiling, a brick, the floor.
    for (const auto& [dx, dy] : {std::pair{13, 18}, std::pair{16, 6}, std::pair{4, 12}, std::pair{16, 28}}) {
      // Maps a 32-pixel cell's centre onto the larger grid; dx 13 at size 48 gives 13.5 * 48 / 32
      // = 20.25, so x 20; whole ARGB words must match exactly.
      const int x = static_cast<int>((dx + 0.5) * size / 32), y = static_cast<int>((dy + 0.5) * size / 32);
      EXPECT_EQ(PixelAt(s.get(), x, y), PixelAt(small.get(), dx, dy)) << path << " at " << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace mc
