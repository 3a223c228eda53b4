#include "tools/gen/title.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/cell_map.h"
#include "core/level.h"
#include "tools/gen/font.h"
#include "tools/gen/image.h"
#include "tools/gen/textures.h"
#include "tools/gen/view.h"

namespace mc::gen {

namespace {

// The corridor as the camera sees it, one character a cell: B brick,
// S stone, W wood, . floor. The renderer shows smaller x to the right, so
// the rows are mirrored into the map.
constexpr int kMapSide = 14;
constexpr const char* kCorridor[kMapSide] = {
    "SSSSSSSSSSSSSS",
    "SSSSSSSSSSSSSS",
    "SSSSS....SSSSS",
    "SSSSS....SSSSS",
    "SSSSSW..BSSSSS",
    "SSSSSW..BSSSSS",
    "SSSWWW..BBBBSS",
    "SS.........BSS",
    "SSSWWW.....BSS",
    "SSSSSW..BBBBSS",
    "SSSSSW..BSSSSS",
    "SSSSSW..BSSSSS",
    "SSSSSW..BSSSSS",
    "SSSSSWWWBSSSSS",
};

// The walls whose textures (of the realistic set) the title shows.
constexpr Byte kBrick = cell::kFirstWall;
constexpr Byte kStone = cell::kFirstWall + 1;
constexpr Byte kWood = cell::kFirstWall + 2;

// Rows 0 to kPlainTop - 1 are one plain dark colour, for the prompt; the
// next kFadeRows blend into the corridor.
constexpr int kPlainTop = 48;
constexpr int kFadeRows = 40;

ColorRef WallColour(Byte code) { return legend::kWalls[code - cell::kFirstWall]; }

Picture CorridorMap() {
  Picture map(kMapSide, kMapSide);
  for (int y = 0; y < kMapSide; ++y)
    for (int x = 0; x < kMapSide; ++x) {
      ColorRef c = WallColour(kStone);
      switch (kCorridor[y][kMapSide - 1 - x]) {
        case 'B': c = WallColour(kBrick); break;
        case 'W': c = WallColour(kWood); break;
        case '.': c = legend::kOpen; break;
        default: break;
      }
      map.At(x, y) = FromColorRef(c);
    }
  return map;
}

}  // namespace

Expected<Picture, std::string> TitlePicture() {
  std::array<Picture, 8> textures;
  for (int n = 1; n <= 8; ++n) textures[static_cast<std::size_t>(n - 1)] = MakeTexture(TextureSet::kReal, n);
  // The camera stands at the near end of the corridor, in its middle.
  Pose pose{7.0, 12.9, 0};
  const auto rendered = RenderView(CorridorMap(), textures, &pose);
  if (!rendered) return Fail("the title's corridor: " + rendered.error());
  const Picture& view = *rendered;

  // Doubled, as the game presents its view.
  Image out(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const Pixel p = view.At(x / 2, y / 2);
      out.At(x, y) = Rgb(((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0);
    }

  // The game writes its prompt over the top-left corner in bright green
  // (a blank line, then "Press 'S' to begin", down to about row 30): the top
  // rows are one plain dark colour for it, fading into the corridor below,
  // and the lettering stands clear beneath them.
  const Rgb dark(0.09, 0.035, 0.025);
  for (int y = 0; y < kPlainTop + kFadeRows; ++y) {
    const double keep = y < kPlainTop ? 0.0 : Smooth(0.0, 1.0, (y - kPlainTop + 1.0) / (kFadeRows + 1.0));
    for (int x = 0; x < 640; ++x) out.At(x, y) = Lerp(dark, out.At(x, y), keep);
  }

  // The title: thick strokes filled with brick, a dark outline and a shadow.
  const Image brick = TextureFace(TextureSet::kReal, kBrick);
  const std::string title = "MAZECASTER";
  const double height = 56, advance = 0.92, glyph = 0.7, stroke = 0.12;
  const double width = TextWidth(title, advance, glyph) * height;
  const double left = (640 - width) / 2, top = 68;  // the strokes reach about 9 pixels above this
  const int ss = 3;
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 640; ++x) {
      Rgb acc;
      for (int j = 0; j < ss; ++j)
        for (int i = 0; i < ss; ++i) {
          const double px = x + (i + 0.5) / ss, py = y + (j + 0.5) / ss;
          const double gx = (px - left) / height, gy = (py - top) / height;
          const double d = TextDistance(title, gx, gy, advance, glyph);
          const double ds = TextDistance(title, gx - 0.06, gy - 0.07, advance, glyph);
          Rgb c = out.At(x, y);
          if (ds < stroke + 0.035) c = c * 0.35;  // shadow
          if (d < stroke + 0.035) c = Rgb(0.08, 0.04, 0.03);  // outline
          if (d < stroke) {
            // Bricks, 1 texel a pixel, lit from the top edge of each stroke.
            const int tx = static_cast<int>(px * 0.9) % 100, ty = static_cast<int>(py * 0.9) % 100;
            c = brick.At(tx, ty) * (1.25 - 0.6 * (d / stroke) * (d / stroke));
            const double dl = TextDistance(title, gx + 0.02, gy + 0.02, advance, glyph);
            if (dl > d + 0.004) c = c * 1.12;  // a highlight on the upper left of each stroke
          }
          acc += c;
        }
      out.At(x, y) = acc * (1.0 / (ss * ss));
    }
  return ToPicture(out);
}

}  // namespace mc::gen
