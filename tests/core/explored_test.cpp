// The cells the view has shown: what the map (M) draws as seen.

#include <gtest/gtest.h>

#include "core/explored.h"
#include "tests/support/test_maps.h"

namespace mc {
namespace {

// A room 7 cells wide with a wall across it at row 3, open only at column
// 3; the player stands below the gap on the renderer's grid, facing up
// (Angle 0 looks toward smaller y).
CellMap RoomWithAGap() {
  CellMap map = test::BorderedMap(9);
  for (int x = 1; x < 8; ++x)
    if (x != 4) map(x, 3) = 2;
  return map;
}

TEST(ExploredCells, TheViewShowsWhatIsInFrontUpToTheWallsAndNothingBehindThem) {
  auto state = test::StateWithPlayer(RoomWithAGap(), 4.5, 5.5, 0);
  ExploredCells seen;
  seen.Reset(9);
  seen.MarkView(*state);
  struct Case {
    int x, y;
    bool seen;
    const char* why;
  };
  const Case cases[] = {
      {4, 5, true, "where the player stands"},
      {4, 4, true, "the floor ahead"},
      {4, 3, true, "the gap"},
      {4, 1, true, "the floor through the gap"},
      {4, 0, true, "the wall the middle rays meet"},
      {3, 3, true, "the wall beside the gap, met by rays left of the middle"},
      {1, 1, false, "the room's far corner, behind the wall"},
      {4, 7, false, "behind the player"},
      {1, 5, false, "out to the side, beyond the 60-degree view"},
  };
  for (const Case& c : cases) EXPECT_EQ(seen.Seen(c.x, c.y), c.seen) << c.why << " (" << c.x << ", " << c.y << ")";
  EXPECT_FALSE(seen.Seen(-1, 0));
  EXPECT_FALSE(seen.Seen(0, 9));
}

TEST(ExploredCells, APositionOffTheMapOrAnotherMapMarksNothing) {
  for (const double x : {-0.5, 9.0, 1e9}) {
    auto state = test::StateWithPlayer(RoomWithAGap(), x, 5.5, 0);
    ExploredCells seen;
    seen.Reset(9);
    seen.MarkView(*state);
    for (int y = 0; y < 9; ++y)
      for (int cx = 0; cx < 9; ++cx) EXPECT_FALSE(seen.Seen(cx, y)) << x;
  }
  auto state = test::StateWithPlayer(RoomWithAGap(), 4.5, 5.5, 0);
  ExploredCells other;
  other.Reset(12);
  other.MarkView(*state);
  EXPECT_FALSE(other.Seen(4, 4));
}

}  // namespace
}  // namespace mc
