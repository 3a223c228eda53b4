// The map (M): colours that stand apart from the floor, and an arrow whose
// tip is the player's place and whose heading reads one way only.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "core/explored.h"
#include "tests/support/test_maps.h"
#include "ui/map_view.h"

namespace mc {
namespace {

TEST(MapColours, EveryWallStandsAClearStepFromTheFloor) {
  struct Case { const char* texture; Pixel average; };
  const Case cases[] = {
      {"marble, once drawn close to the floor", MakePixel(187, 185, 179)},
      {"plasma, once drawn close to the floor", MakePixel(124, 113, 113)},
      {"the old floor colour itself", MakePixel(150, 150, 140)},
      {"white", MakePixel(255, 255, 255)},
      {"a dark wood", MakePixel(70, 45, 25)},
  };
  WallPictures walls;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    walls[i].Resize(4, 4);
    walls[i].Fill(cases[i].average);
  }
  const MapColours colours = MapColoursOf(walls);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Pixel wall = colours[i + 1];
    EXPECT_GE(ContrastRatio(wall, colours[0]), kWallContrast) << cases[i].texture;
    // Only darkened: the channels keep their order, so the hue stays.
    const auto channel = [](Pixel p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
    for (const int shift : {0, 8, 16}) EXPECT_LE(channel(wall, shift), channel(cases[i].average, shift)) << cases[i].texture;
  }
  EXPECT_EQ(colours[5], MakePixel(70, 45, 25)) << "a wall already apart keeps its own colour";
  EXPECT_GE(ContrastRatio(colours[8], colours[0]), kWallContrast) << "the exit";
}

TEST(MapColours, TheContrastRatioIsTheUsualMeasure) {
  EXPECT_DOUBLE_EQ(ContrastRatio(MakePixel(0, 0, 0), MakePixel(255, 255, 255)), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(MakePixel(90, 20, 200), MakePixel(90, 20, 200)), 1.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(MakePixel(255, 0, 0), MakePixel(0, 0, 0)),
                   ContrastRatio(MakePixel(0, 0, 0), MakePixel(255, 0, 0)));
}

// The yellow of the arrow's inside, and its extent on `s`.
constexpr Pixel kYellow = MakePixel(255, 220, 40);
struct Extent { int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1; };
Extent YellowExtent(const Surface& s) {
  Extent e;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (s.Row(y)[x] == kYellow) e = {std::min(e.left, x), std::min(e.top, y), std::max(e.right, x), std::max(e.bottom, y)};
  return e;
}

TEST(MapArrow, ItsTipIsWhereThePlayerStandsAndItPointsOneWayOnly) {
  // Facing up the map (Angle 0) in the middle of a 9-cell room.
  auto state = test::StateWithPlayer(test::BorderedMap(9), 4.0, 5.0, 0);
  ExploredCells seen;
  seen.Reset(9);
  Surface target;
  target.Resize(640, 480);
  target.Fill(MakePixel(0, 0, 0));
  PaintMap(target, state->Form.Map, seen, state->Mod, MapColoursOf(WallPictures{}));

  const int cell = MapCellPixels(9, 640, 480);
  const MapPoint tip = MapPointOf(4.0, 5.0, 9, cell, (640 - 9 * cell) / 2, (480 - 9 * cell) / 2);
  const Extent e = YellowExtent(target);
  ASSERT_GE(e.right, 0) << "no arrow";
  EXPECT_NEAR(e.top, tip.y, 1.5) << "the tip is the player's place";
  EXPECT_NEAR((e.left + e.right + 1) / 2.0, tip.x, 1.5);
  EXPECT_EQ(target.Row(e.top - 2)[static_cast<int>(tip.x)], MakePixel(0, 0, 0)) << "a black outline ahead of the tip";
  const int length = e.bottom - e.top + 1, width = e.right - e.left + 1;
  EXPECT_GE(length, 2 * width - 2) << "long, not nearly equilateral";
  // Notched at the back: the middle line is yellow half way along and not
  // at the back, so the back cannot be taken for a tip.
  const int middle = static_cast<int>(tip.x);
  EXPECT_EQ(target.Row(e.top + length / 2)[middle], kYellow);
  EXPECT_NE(target.Row(e.bottom)[middle], kYellow);
}

// A map too large for the window keeps cells of 8 pixels and shows the
// part around the player, the player in the middle where the map goes on
// around them, and never an empty strip past the map's edge.
TEST(MapFrame, ALargeLevelKeepsReadableCellsAndFollowsThePlayer) {
  struct Case {
    const char* name;
    int side;
    double x, y;
    int cell;
    MapPoint tip;  // where the player is drawn
  };
  const Case cases[] = {
      {"a small level: whole and centred", 9, 4.0, 5.0, 24, {320 - 108 + 4.5 * 24, 240 - 108 + 5.5 * 24}},
      {"a large level: the player in the middle", 120, 59.5, 59.5, 8, {320, 240}},
      // The room is the window less a margin of 24: 592 x 432 from (24, 24).
      // Mirrored: a small x is the map's right side.
      {"at the top-right corner", 120, 1.0, 1.0, 8, {24 + 592 - 1.5 * 8, 24 + 1.5 * 8}},
      {"at the bottom-left corner", 120, 118.0, 118.0, 8, {24 + 1.5 * 8, 24 + 432 - 1.5 * 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MapFrame f = MapFrameOf(c.side, 640, 480, c.x, c.y);
    EXPECT_EQ(f.cell, c.cell);
    const int size = c.side * f.cell;
    EXPECT_LE(f.left, f.window.x);
    EXPECT_LE(f.top, f.window.y);
    EXPECT_GE(f.left + size, f.window.Right());
    EXPECT_GE(f.top + size, f.window.Bottom());
    const MapPoint tip = MapPointOf(c.x, c.y, c.side, f.cell, f.left, f.top);
    EXPECT_NEAR(tip.x, c.tip.x, 0.5);
    EXPECT_NEAR(tip.y, c.tip.y, 0.5);
  }

  // Painted: the arrow where the frame puts the player, and nothing drawn
  // past the frame around the room.
  auto state = test::StateWithPlayer(test::BorderedMap(120), 59.5, 59.5, 0);
  ExploredCells seen;
  seen.Reset(120);
  Surface target;
  target.Resize(640, 480);
  const Pixel kUntouched = MakePixel(1, 2, 3);
  target.Fill(kUntouched);
  PaintMap(target, state->Form.Map, seen, state->Mod, MapColoursOf(WallPictures{}));
  const Extent e = YellowExtent(target);
  EXPECT_NEAR(e.top, 240, 1.5);
  EXPECT_NEAR((e.left + e.right + 1) / 2.0, 320, 1.5);
  EXPECT_EQ(target.Row(240)[24 - 7], kUntouched);
  EXPECT_EQ(target.Row(24 - 7)[320], kUntouched);
  EXPECT_NE(target.Row(24)[24], kUntouched);
}

}  // namespace
}  // namespace mc
