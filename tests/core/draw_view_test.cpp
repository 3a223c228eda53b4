// DrawView and PresentView against a plain one-column-at-a-time reference.
#include "core/render.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <utility>

#include "tests/support/literal_march.h"
#include "tests/support/test_maps.h"

namespace mc {
namespace {

using test::BorderedMap;
using test::NewState;
using test::NumberedWalls;
using test::SetMap;
using test::StateWithPlayer;

// The gradient stores each pixel's row and column in its value, so a pixel copied from the wrong
// place shows up as a different value. The 640x480 surface keeps its own fill colour alongside the
// picture.
Surface ViewPicture() {
  Surface pb(640, 480);
  pb.SetFillColor(0xABCDEF);
  Picture gradient(320, 240);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) gradient.At(x, y) = MakePixel(static_cast<unsigned>(y), static_cast<unsigned>(x), 7);
  pb.SetPicture(std::move(gradient), false);
  return pb;
}

// The literal march and a per-pixel copy by the stretch copy's sampling rule.
void ReferenceDrawView(const GameState& state, const WallPictures& walls, Surface& pb) {
  for (int c = 0; c < kViewWidth; ++c) {
    const ColumnPlan plan = PlanColumn(state, c);
    // Columns whose ray starts off the map, or that have no map, draw nothing and keep the
    // background.
    if (plan.outcome == ColumnOutcome::kStartOffMap || plan.outcome == ColumnOutcome::kNoMap) continue;
    const MarchResult m = LiteralMarch(state.Form.Map, plan.start_x, plan.start_y, plan.dx, plan.dy);
    // Rays that never hit, or that hit a code above 8, leave their column untouched. Codes 1 to 8
    // pick walls[0] to walls[7].
    if (m.end != MarchEnd::kHit || m.code > 8) continue;
    const int h = state.Mod.HeightTable(m.steps);
    const int band = state.Mod.BandTable(m.steps);
    const int fx = (m.x % kUnitsPerCell) / kUnitsPerHundredth;
    const int fy = (m.y % kUnitsPerCell) / kUnitsPerHundredth;
    // fx and fy are the hit's place within its cell in hundredths, and t takes the one nearer 50,
    // which is the coordinate along the wall face. A hit at fx 37, fy 0 gives |13| < |50|, so t =
    // 37.
    const int t = std::abs(50 - fx) < std::abs(50 - fy) ? fx : fy;
    const Surface& wall = walls[static_cast<std::size_t>(m.code - 1)];
    // The slice is 2h rows centred on row 120, and rows outside the surface are skipped.
    const int top = 120 - h;
    for (int j = 0; j < 2 * h; ++j) {
      const int y = top + j;
      if (y < 0 || y >= pb.Height()) continue;
      // Each target row samples the source at its centre, scaled into 100 rows. For h = 218 and j
      // = 218: 437 * 100 / 872 = 50.
      const long src_y = (2L * j + 1) * 100 / (4L * h);
      pb.SetPixel(c, y, FromColorRef(wall.GetPixel(band + t, static_cast<int>(src_y))));
    }
  }
}

TEST(DrawView, EqualsTheReferenceOnRandomMapsAndPoses) {
  std::mt19937 rng(99);
  const WallPictures walls = NumberedWalls();
  auto state = NewState();
  for (int i = 0; i < 60; ++i) {
    const int side = std::uniform_int_distribution<int>(3, 40)(rng);
    // Every third map is sparse, and even-numbered maps get a wall border, so rays both leave the
    // map and hit walls.
    CellMap map = test::RandomMap(rng, side, i % 3 == 0 ? 0.05 : 0.3);
    if (i % 2 == 0)
      for (int k = 0; k < side; ++k) map(0, k) = map(k, 0) = map(side - 1, k) = map(k, side - 1) = 1;
    SetMap(*state, std::move(map));
    state->Mod.PlayerX = std::uniform_real_distribution<double>(-0.5, side - 0.5)(rng);
    state->Mod.PlayerY = std::uniform_real_distribution<double>(-0.5, side - 0.5)(rng);
    state->Mod.Angle = static_cast<Integer>(std::uniform_int_distribution<int>(-26, 1786)(rng));
    Surface fast = ViewPicture();
    Surface reference = ViewPicture();
    DrawView(*state, walls, fast);
    ReferenceDrawView(*state, walls, reference);
    ASSERT_EQ(fast.CurrentImage(), reference.CurrentImage()) << "pose " << i;
    // The next frame's clear brings back exactly the background.
    fast.Clear();
    reference.Fill(0);
    reference.Clear();
    ASSERT_EQ(fast.CurrentImage(), reference.CurrentImage()) << "pose " << i;
  }
}

TEST(DrawView, ColumnsThatDrawNothingKeepTheBackground) {
  const WallPictures walls = NumberedWalls();
  auto state = StateWithPlayer(CellMap(6), 3.5, 3.5);  // no walls: every ray leaves the map
  Surface pb = ViewPicture();
  const Picture before = pb.CurrentImage();
  DrawView(*state, walls, pb);
  EXPECT_EQ(pb.CurrentImage(), before);
  // A negative X puts the ray starts off the map, so again nothing is drawn.
  state->Mod.PlayerX = -5;
  DrawView(*state, walls, pb);
  EXPECT_EQ(pb.CurrentImage(), before);
}

TEST(DrawView, TheExitIsDrawnFromWallPicture8) {
  const WallPictures walls = NumberedWalls();
  CellMap exit_ahead = BorderedMap(5, 1);  // walls around, cell (2, 1) the exit
  exit_ahead(2, 1) = cell::kExit;
  auto state = StateWithPlayer(std::move(exit_ahead), 2.5, 2.5);
  Surface pb = ViewPicture();
  DrawView(*state, walls, pb);
  // Column 160, row 120 is slice row 218 of 436: source row 50, x 50.
  EXPECT_EQ(pb.Row(120)[160], static_cast<Pixel>(8 << 20 | 50 << 9 | 50));
  EXPECT_EQ(pb.Row(0)[160], static_cast<Pixel>(8 << 20 | 22 << 9 | 50));  // (2 * 98 + 1) * 100 / 872
}

TEST(PresentView, EveryViewPixelBecomesATwoByTwoBlock) {
  Surface pb = ViewPicture();
  pb.SetPixel(400, 300, 0x123456);  // outside the view: never copied
  // The window is one pixel larger each way and filled with 0x55. The last two loops show that
  // PresentView writes only the 640x480 area.
  Surface window(641, 481, 0x55);
  PresentView(pb, window);
  for (int j = 0; j < 240; ++j)
    for (int i = 0; i < 320; ++i) {
      const Pixel p = pb.Row(j)[i];
      // View pixel (i, j) fills window pixels 2i to 2i + 1 across and 2j to 2j + 1 down.
      ASSERT_EQ(window.Row(2 * j)[2 * i], p);
      ASSERT_EQ(window.Row(2 * j)[2 * i + 1], p);
      ASSERT_EQ(window.Row(2 * j + 1)[2 * i], p);
      ASSERT_EQ(window.Row(2 * j + 1)[2 * i + 1], p);
    }
  for (int j = 0; j < 481; ++j) EXPECT_EQ(window.Row(j)[640], 0x55u);
  for (int i = 0; i < 641; ++i) EXPECT_EQ(window.Row(480)[i], 0x55u);
}

}  // namespace
}  // namespace mc
