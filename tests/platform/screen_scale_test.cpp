#include "platform/screen_scale.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/surface.h"

namespace mc {
namespace {

// The 640 x 480 picture on the screens players have, and on windows and
// screens too small for it.
TEST(PlaceByWholeFactor, TakesTheLargestWholeFactorThatFitsCentred) {
  struct Case {
    int screen_w, screen_h;
    Placement expected;
  };
  const Case cases[] = {
      {640, 480, {{0, 0, 640, 480}, 1}},
      {1366, 768, {{363, 144, 640, 480}, 1}},
      {1920, 1080, {{320, 60, 1280, 960}, 2}},
      {2560, 1440, {{320, 0, 1920, 1440}, 3}},
      {2560, 1920, {{0, 0, 2560, 1920}, 4}},
      {3840, 2160, {{640, 120, 2560, 1920}, 4}},
      {600, 400, {{-20, -40, 640, 480}, 1}},  // overhangs evenly
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlaceByWholeFactor(640, 480, c.screen_w, c.screen_h), c.expected) << c.screen_w << "x" << c.screen_h;
}

TEST(ToPicture, MapsEachScreenPixelToThePicturePixelItShows) {
  const Placement place = PlaceByWholeFactor(640, 480, 3840, 2160);  // factor 4 at (640, 120)
  struct Case {
    int x, y, px, py;
  };
  const Case cases[] = {
      {640, 120, 0, 0}, {643, 123, 0, 0}, {644, 124, 1, 1},  // a block's corners
      {3199, 2039, 639, 479},                                 // the last pixel
      {639, 119, -1, -1}, {636, 116, -1, -1}, {635, 115, -2, -2},  // the border is outside
      {3200, 2040, 640, 480},
  };
  for (const Case& c : cases) {
    const PicturePoint p = ToPicture(place, c.x, c.y);
    EXPECT_EQ(p.x, c.px) << c.x;
    EXPECT_EQ(p.y, c.py) << c.y;
  }
}

// The scaler against StretchBlt, an independent nearest-pixel copy: every
// factor it has a path of its own for, and one it does not, into a screen
// whose rows are longer than the picture.
TEST(ScaleByWholeFactor, EqualsANearestPixelStretchAtEveryFactor) {
  Surface picture(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) picture.SetPixel(x, y, MakePixel(x * 30, y * 40, x * y));
  for (const int factor : {1, 2, 3, 4, 5, 6, 8}) {
    const int w = 6, h = 4;  // a part of the picture, as the view is of PB
    const int pitch = w * factor + 3;
    std::vector<Pixel> screen(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h * factor), 0xABCDEFu);
    ScaleByWholeFactor(picture, w, h, factor, screen.data(), static_cast<std::size_t>(pitch));
    Surface expected(w * factor, h * factor);
    StretchBlt(expected, 0, 0, w * factor, h * factor, picture, 0, 0, w, h);
    for (int y = 0; y < h * factor; ++y) {
      for (int x = 0; x < w * factor; ++x)
        ASSERT_EQ(screen[static_cast<std::size_t>(y * pitch + x)], expected.Row(y)[x]) << factor << " " << x << "," << y;
      for (int x = w * factor; x < pitch; ++x)
        ASSERT_EQ(screen[static_cast<std::size_t>(y * pitch + x)], 0xABCDEFu) << "wrote past the picture";
    }
  }
}

}  // namespace
}  // namespace mc
