#include "platform/screen_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace mc {
namespace {

constexpr Pixel kBlack = 0, kWhite = 0xFFFFFFu;

// The 640 x 480 picture on the screens players have, and on windows and
// screens too small for it: filling the largest 4:3 area, or by the
// largest whole factor.
TEST(PlacePicture, FillsTheLargest43AreaOrTakesTheLargestWholeFactorCentred) {
  struct Case {
    int screen_w, screen_h;
    ScaleRule rule;
    Rect expected;
  };
  const Case cases[] = {
      {640, 480, ScaleRule::kFit, {0, 0, 640, 480}},
      {1366, 768, ScaleRule::kFit, {171, 0, 1024, 768}},
      {1280, 800, ScaleRule::kFit, {107, 0, 1066, 800}},
      {1920, 1080, ScaleRule::kFit, {240, 0, 1440, 1080}},
      {2560, 1440, ScaleRule::kFit, {320, 0, 1920, 1440}},
      {3840, 2160, ScaleRule::kFit, {480, 0, 2880, 2160}},
      {1200, 900, ScaleRule::kFit, {0, 0, 1200, 900}},  // a window resized by the player
      {1200, 2000, ScaleRule::kFit, {0, 550, 1200, 900}},  // taller than wide
      {1366, 768, ScaleRule::kWhole, {363, 144, 640, 480}},
      {1920, 1080, ScaleRule::kWhole, {320, 60, 1280, 960}},
      {2560, 1440, ScaleRule::kWhole, {320, 0, 1920, 1440}},
      {3840, 2160, ScaleRule::kWhole, {640, 120, 2560, 1920}},
      {600, 400, ScaleRule::kFit, {-20, -40, 640, 480}},  // never shrunk: overhangs evenly
      {600, 400, ScaleRule::kWhole, {-20, -40, 640, 480}},
  };
  for (const Case& c : cases) {
    const Placement p = PlacePicture(640, 480, c.screen_w, c.screen_h, c.rule);
    EXPECT_EQ(p.rect, c.expected) << c.screen_w << "x" << c.screen_h << " rule " << static_cast<int>(c.rule);
    EXPECT_EQ(p.width, 640);
  }
}

TEST(ToPicture, MapsTheBordersOutsideAndTheCornersToTheCorners) {
  const Placement whole = PlacePicture(640, 480, 3840, 2160, ScaleRule::kWhole);  // x4 at (640, 120)
  const Placement fit = PlacePicture(640, 480, 1366, 768, ScaleRule::kFit);       // 1024 x 768 at (171, 0)
  struct Case {
    const Placement* place;
    int x, y, px, py;
  };
  const Case cases[] = {
      {&whole, 640, 120, 0, 0},     {&whole, 643, 123, 0, 0},     {&whole, 644, 124, 1, 1},
      {&whole, 3199, 2039, 639, 479}, {&whole, 639, 119, -1, -1}, {&whole, 635, 115, -2, -2},
      {&whole, 3200, 2040, 640, 480},
      {&fit, 171, 0, 0, 0},         {&fit, 1194, 767, 639, 479},  {&fit, 170, 0, -1, 0},
      {&fit, 1195, 0, 640, 0},
  };
  for (const Case& c : cases) {
    const PicturePoint p = ToPicture(*c.place, c.x, c.y);
    EXPECT_EQ(p.x, c.px) << c.x;
    EXPECT_EQ(p.y, c.py) << c.y;
  }
}

// At a whole factor, the scaler against StretchBlt, an independent
// nearest-pixel copy: every factor it has a path of its own for, and one
// it does not, into a screen whose rows are longer than the picture.
TEST(ScalePicture, AtAWholeFactorEqualsANearestPixelStretch) {
  Surface picture(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) picture.SetPixel(x, y, MakePixel(x * 30, y * 40, x * y));
  for (const int factor : {1, 2, 3, 4, 5, 6, 8, 9}) {
    const int w = 6, h = 4;  // a part of the picture, as the view is of PB
    const int pitch = w * factor + 3;
    std::vector<Pixel> screen(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h * factor), 0xABCDEFu);
    ScalePicture(picture, w, h, w * factor, h * factor, screen.data(), static_cast<std::size_t>(pitch));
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

// Why a line of `n` scaled pixels from `m` alternating black and white ones
// is not crisp, or "" when it is: every source pixel keeps a block of pure
// screen pixels, in order, and a blended (grey) pixel stands only alone,
// between two blocks. Each pure pixel is the source pixel ToPicture names.
std::string CrispnessFault(const std::vector<Pixel>& line, int m, const Placement& place, bool columns) {
  int blocks = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const Pixel p = line[i];
    const bool pure = p == kBlack || p == kWhite;
    if (!pure) {
      if (i == 0 || i + 1 == line.size()) return "a blended pixel at the edge, " + std::to_string(i);
      if (line[i - 1] != kBlack && line[i - 1] != kWhite) return "two blended pixels side by side at " + std::to_string(i);
      continue;
    }
    if (i == 0 || line[i - 1] != p) ++blocks;
    const PicturePoint at = columns ? ToPicture(place, place.rect.x + static_cast<int>(i), place.rect.y)
                                    : ToPicture(place, place.rect.x, place.rect.y + static_cast<int>(i));
    const int source = columns ? at.x : at.y;
    if ((source % 2 ? kWhite : kBlack) != p) return "pixel " + std::to_string(i) + " maps to another source pixel";
  }
  if (blocks != m) return std::to_string(blocks) + " blocks for " + std::to_string(m) + " pixels";
  return "";
}

TEST(ScalePicture, FittedIsCrispAtEveryScreenSizeAndItsPixelsMapBack) {
  Surface across(640, 480), down(640, 480);  // stripes a pixel wide, across and down
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      across.SetPixel(x, y, x % 2 ? kWhite : kBlack);
      down.SetPixel(x, y, y % 2 ? kWhite : kBlack);
    }
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1366, 768}, {1280, 800}, {1920, 1080}, {2560, 1440},
                                                            {3840, 2160}, {1200, 900}, {800, 600}}) {
    const Placement place = PlacePicture(640, 480, w, h, ScaleRule::kFit);
    const int out_w = place.rect.w, out_h = place.rect.h;
    std::vector<Pixel> out(static_cast<std::size_t>(out_w) * static_cast<std::size_t>(out_h));
    ScalePicture(across, 640, 480, out_w, out_h, out.data(), static_cast<std::size_t>(out_w));
    const std::vector<Pixel> row(out.begin(), out.begin() + out_w);
    EXPECT_EQ(CrispnessFault(row, 640, place, true), "") << w << "x" << h << " across";
    ScalePicture(down, 640, 480, out_w, out_h, out.data(), static_cast<std::size_t>(out_w));
    std::vector<Pixel> column;
    for (int y = 0; y < out_h; ++y) column.push_back(out[static_cast<std::size_t>(y) * static_cast<std::size_t>(out_w)]);
    EXPECT_EQ(CrispnessFault(column, 480, place, false), "") << w << "x" << h << " down";
  }
}

// A picture shown again writes only where it changed, at a whole factor
// and fitted, with and without blended seams, and what it writes leaves
// the screen as a whole present of the new picture would.
TEST(ScalePicture, WritesOnlyWhatChangedSinceTheLastPicture) {
  const int w = 6, h = 4;
  Surface picture(7, 5);  // a part of it, as the view is of PB
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) picture.SetPixel(x, y, MakePixel(x * 30, y * 40, 7));
  struct Case {
    int out_w, out_h;
  };
  for (const Case c : {Case{18, 12}, Case{54, 36}, Case{15, 10}, Case{9, 6}}) {
    SCOPED_TRACE(std::to_string(c.out_w) + "x" + std::to_string(c.out_h));
    const auto screen_of = [&](const Surface& from, const PictureChanges* changes, std::vector<Rect>* written) {
      std::vector<Pixel> screen(static_cast<std::size_t>(c.out_w * c.out_h), 0xABCDEFu);
      const auto rects = ScalePicture(from, w, h, c.out_w, c.out_h, screen.data(), static_cast<std::size_t>(c.out_w), changes);
      if (written) *written = rects;
      return screen;
    };
    ShownPicture shown;
    EXPECT_EQ(shown.Changes(picture, w, h), PictureChanges(h, ColumnSpan{0, w}));  // nothing shown yet
    Surface next = picture;
    next.SetPixel(2, 1, kWhite);
    next.SetPixel(4, 1, kWhite);
    next.SetPixel(5, 3, kWhite);
    next.SetPixel(6, 3, kWhite);  // outside the part shown
    const PictureChanges& changes = shown.Changes(next, w, h);
    EXPECT_EQ(changes, (PictureChanges{{0, 0}, {2, 5}, {0, 0}, {5, 6}}));
    std::vector<Rect> written;
    const auto partial = screen_of(next, &changes, &written);
    const auto whole = screen_of(next, nullptr, nullptr);
    const auto before = screen_of(picture, nullptr, nullptr);
    for (int y = 0; y < c.out_h; ++y)
      for (int x = 0; x < c.out_w; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * c.out_w + x);
        const bool inside = std::any_of(written.begin(), written.end(), [&](const Rect& r) { return r.Contains(x, y); });
        EXPECT_EQ(partial[i], inside ? whole[i] : 0xABCDEFu) << "at " << x << "," << y << (inside ? "" : ", outside what it wrote");
        EXPECT_TRUE(inside || whole[i] == before[i]) << "left out a change at " << x << "," << y;
      }
    EXPECT_EQ(shown.Changes(next, w, h), PictureChanges(h, ColumnSpan{}));  // the same again: nothing
    EXPECT_TRUE(ScalePicture(next, w, h, c.out_w, c.out_h, std::vector<Pixel>(static_cast<std::size_t>(c.out_w * c.out_h)).data(),
                             static_cast<std::size_t>(c.out_w), &shown.Changes(next, w, h))
                    .empty());
    shown.Forget();
    EXPECT_EQ(shown.Changes(next, w, h), PictureChanges(h, ColumnSpan{0, w}));
    EXPECT_EQ(shown.Changes(next, w - 1, h), PictureChanges(h, ColumnSpan{0, w - 1}));  // another size
  }
}

}  // namespace
}  // namespace mc
