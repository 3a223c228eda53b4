// The plan of one column: worked out by hand, and what a column shows when
// the data breaks the renderer's limits.
#include "core/render.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "tests/support/literal_march.h"
#include "tests/support/test_maps.h"

namespace mc {
namespace {

using test::BorderedMap;
using test::NewState;
using test::SetMap;
using test::StateWithPlayer;

// The rooms of the worked columns; "ahead" is toward smaller y, where the
// player looks at Angle 0.
enum class Room {
  kCode3Ahead,    // 5 x 5, walls around, cell (2, 1) a wall of code 3
  kLongHall,      // 21 x 21, walls at x = 0, x = 20, y = 0, y = 1 and y = 20
  kExitAhead,     // 5 x 5, walls around, cell (2, 1) the exit (code 8)
  kInsideACode5,  // 5 x 5, walls around, cell (2, 2) a wall of code 5: the player stands in it
};

CellMap MapOf(Room room) {
  switch (room) {
    case Room::kCode3Ahead: {
      CellMap m = BorderedMap(5, 1);
      m(2, 1) = 3;
      return m;
    }
    case Room::kLongHall: {
      CellMap m = BorderedMap(21, 1);
      for (int x = 0; x < 21; ++x) m(x, 1) = 1;
      return m;
    }
    case Room::kExitAhead: {
      CellMap m = BorderedMap(5, 1);
      m(2, 1) = cell::kExit;
      return m;
    }
    case Room::kInsideACode5: break;
  }
  CellMap m = BorderedMap(5, 1);
  m(2, 2) = 5;
  return m;
}

struct ColumnCase {
  const char* name;
  Room room;
  double px, py;
  int angle;
  int column;
  // expected, on the second line of each case
  Integer dx, dy;
  int steps;
  Long x, y;
  Byte hit;
  Integer band, h, fx, fy, t;
  Rect source, dest;
};

const ColumnCase kColumnCases[] = {
    {"2.5,2.5 centre column", Room::kCode3Ahead, 2.5, 2.5, 0, 160,
     0, 32432, 19, 3000000, 2383792, 3, 0, 218, 50, 98, 50, {50, 0, 1, 100}, {160, -98, 1, 436}},
    {"21x21 column 160", Room::kLongHall, 2.5, 9.5, 0, 160,
     0, 32432, 278, 3000000, 2383904, 1, 200, 15, 50, 98, 50, {250, 0, 1, 100}, {160, 105, 1, 30}},
    {"21x21 column 0", Room::kLongHall, 2.5, 9.5, 0, 0,
     -16216, 28088, 321, 8205336, 2383752, 1, 300, 13, 83, 98, 83, {383, 0, 1, 100}, {0, 107, 1, 26}},
    {"21x21 column 319", Room::kLongHall, 2.5, 9.5, 0, 319,
     16124, 28140, 112, 1194112, 8248320, 1, 100, 37, 99, 87, 87, {187, 0, 1, 100}, {319, 83, 1, 74}},
    {"one step, inside a wall", Room::kInsideACode5, 2.5, 2.5, 0, 160,
     0, 32432, 1, 3000000, 2967568, 5, 0, 4144, 50, 47, 50, {50, 0, 1, 100}, {160, -4024, 1, 8288}},
    {"34 steps", Room::kCode3Ahead, 2.5, 2.9, 0, 160,
     0, 32432, 34, 3000000, 2377312, 3, 0, 122, 50, 98, 50, {50, 0, 1, 100}, {160, -2, 1, 244}},
    {"35 steps", Room::kCode3Ahead, 2.5, 2.93, 0, 160,
     0, 32432, 35, 3000000, 2380880, 3, 0, 118, 50, 98, 50, {50, 0, 1, 100}, {160, 2, 1, 236}},
    // |50 - 2| = |50 - 98|: the tie takes fy.
    {"tie takes fy", Room::kCode3Ahead, 2.02, 2.5, 0, 160,
     0, 32432, 19, 2424000, 2383792, 3, 0, 218, 2, 98, 98, {98, 0, 1, 100}, {160, -98, 1, 436}},
    {"exit cell draws WallPic(8)", Room::kExitAhead, 2.5, 2.5, 0, 160,
     0, 32432, 19, 3000000, 2383792, 8, 0, 218, 50, 98, 50, {50, 0, 1, 100}, {160, -98, 1, 436}},
};

TEST(PlanColumn, ColumnsWorkedOutByHandMatchToTheUnit) {
  for (const ColumnCase& c : kColumnCases) {
    SCOPED_TRACE(c.name);
    auto state = StateWithPlayer(MapOf(c.room), c.px, c.py, static_cast<Integer>(c.angle));
    const ColumnPlan p = PlanColumn(*state, c.column);
    ASSERT_EQ(p.outcome, ColumnOutcome::kDrawn);
    EXPECT_EQ(p.ray_angle, c.angle - 160 + c.column);
    EXPECT_EQ(p.table_angle, p.ray_angle);
    EXPECT_EQ(p.dx, c.dx);
    EXPECT_EQ(p.dy, c.dy);
    EXPECT_EQ(p.steps, c.steps);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    EXPECT_EQ(p.hit, c.hit);
    EXPECT_EQ(p.wall, c.hit);
    EXPECT_EQ(p.band, c.band);
    EXPECT_EQ(p.h, c.h);
    EXPECT_EQ(p.fx, c.fx);
    EXPECT_EQ(p.fy, c.fy);
    EXPECT_EQ(p.t, c.t);
    EXPECT_EQ(p.source, c.source);
    EXPECT_EQ(p.dest, c.dest);
    // The literal march agrees.
    const MarchResult lit = LiteralMarch(state->Form.Map, p.start_x, p.start_y, p.dx, p.dy);
    EXPECT_EQ(lit.steps, c.steps);
    EXPECT_EQ(lit.x, c.x);
    EXPECT_EQ(lit.y, c.y);
  }
}

TEST(PlanColumn, StepDeltasAreTheTableValuesRoundedHalfToEven) {
  auto state = NewState();
  for (int a = AngleTable::kLow; a <= AngleTable::kHigh; ++a) {
    const StepDeltas d = StepDeltasOf(state->Mod, a);
    ASSERT_EQ(d.dx, *RoundToInteger(state->Mod.SinTable(a) / 37.0 * 1200000.0)) << a;
    ASSERT_EQ(d.dy, *RoundToInteger(state->Mod.CosTable(a) / 37.0 * 1200000.0)) << a;
  }
}

TEST(PlanColumn, TheStartIsThePositionRoundedHalfToEven) {
  // x / 256 x 1,200,000 = x x 9375 / 2: exact, a half for odd x.
  // 641 / 256 gives 3004687.5 -> 3004688, 643 / 256 gives 3014062.5 -> 3014062.
  auto state = StateWithPlayer(BorderedMap(5), 641.0 / 256, 643.0 / 256);
  const ColumnPlan p = PlanColumn(*state, 160);
  EXPECT_EQ(p.start_x, 3004688);
  EXPECT_EQ(p.start_y, 3014062);
}

TEST(PlanColumn, WithAngleZeroAWallAtSmallerXIsInTheRightHalf) {
  CellMap m(20);  // all open but x = 0
  for (int y = 0; y <= 20; ++y) m(0, y) = 4;
  for (int x = 0; x <= 20; ++x) m(x, 0) = 0;
  auto state = StateWithPlayer(std::move(m), 3.5, 10.5, 0);
  // Column 319 looks along 159: toward smaller x, finds the wall at x = 0.
  EXPECT_EQ(PlanColumn(*state, 319).outcome, ColumnOutcome::kDrawn);
  EXPECT_EQ(PlanColumn(*state, 319).hit, 4);
  // Column 0 looks along -160: toward larger x and smaller y, and leaves the map.
  EXPECT_EQ(PlanColumn(*state, 0).outcome, ColumnOutcome::kLeftMap);
  EXPECT_EQ(PlanColumn(*state, 0).ray_angle, -160);
}

// ---------------------------------------------------------------------------
// The renderer's limits: what a column shows when the data breaks them.

TEST(PlanColumn, ARayAngleBelowTheTablesUsesTheAngleOneTurnOn) {
  auto state = StateWithPlayer(BorderedMap(9), 4.5, 4.5, -26);
  for (int column = 0; column < 320; ++column) {
    const ColumnPlan p = PlanColumn(*state, column);
    EXPECT_EQ(p.ray_angle, -186 + column);
    const int expected_index = column < 26 ? -186 + column + 1920 : -186 + column;
    EXPECT_EQ(p.table_angle, expected_index) << column;
    const StepDeltas d = StepDeltasOf(state->Mod, expected_index);
    EXPECT_EQ(p.dx, d.dx);
    EXPECT_EQ(p.dy, d.dy);
    EXPECT_EQ(p.outcome, ColumnOutcome::kDrawn) << column;
  }
  // Column 0 at Angle -26 looks along -186, drawn as 1734.
  EXPECT_EQ(TableAngleOf(-186), 1734);
  EXPECT_EQ(TableAngleOf(-161), 1759);
  EXPECT_EQ(TableAngleOf(-160), -160);
  EXPECT_EQ(TableAngleOf(2400), 2400);
}

TEST(PlanColumn, AnyAngleFindsATableEntry) {
  for (int a = -33000; a <= 33000; ++a) {
    const int t = TableAngleOf(a);
    ASSERT_TRUE(AngleTable::Contains(t)) << a;
    ASSERT_EQ((t - a) % 1920, 0) << a;
  }
  auto state = StateWithPlayer(BorderedMap(9), 4.5, 4.5);
  for (Integer angle : {Integer{-32768}, Integer{-700}, Integer{2300}, Integer{32767}}) {
    state->Mod.Angle = angle;
    for (int column : {0, 160, 319}) {
      const ColumnPlan p = PlanColumn(*state, column);
      EXPECT_TRUE(AngleTable::Contains(p.table_angle));
      EXPECT_EQ(p.outcome, ColumnOutcome::kDrawn);
    }
  }
}

TEST(PlanColumn, AStartOutsideTheMapDrawsNothing) {
  auto state = NewState();
  SetMap(*state, BorderedMap(9));
  struct Case { double x, y; };
  // Cell 0 spans -1,199,999 to 1,199,999 units: -0.9 cells is still cell 0.
  for (const Case c : {Case{-1.0, 4.5}, Case{4.5, -1.0}, Case{9.0, 4.5}, Case{4.5, 9.5}, Case{1e12, 4.5},
                       Case{4.5, -1e300}, Case{std::nan(""), 4.5}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    state->Mod.PlayerX = c.x;
    state->Mod.PlayerY = c.y;
    for (int column : {0, 160, 319}) {
      const ColumnPlan p = PlanColumn(*state, column);
      EXPECT_EQ(p.outcome, ColumnOutcome::kStartOffMap);
      EXPECT_EQ(p.steps, 0);
    }
  }
  state->Mod.PlayerX = -0.9;  // cell 0 by truncation: inside, and cell 0 is a wall
  state->Mod.PlayerY = 4.5;
  EXPECT_EQ(PlanColumn(*state, 160).outcome, ColumnOutcome::kDrawn);
}

TEST(PlanColumn, NoMapDrawsNothing) {
  auto state = NewState();
  state->Mod.PlayerX = 0.5;
  state->Mod.PlayerY = 0.5;
  EXPECT_EQ(PlanColumn(*state, 160).outcome, ColumnOutcome::kNoMap);
}

TEST(PlanColumn, ARayThatLeavesTheMapDrawsNothing) {
  auto state = StateWithPlayer(CellMap(6), 3.5, 3.5, 0);  // 7 x 7, all open
  const ColumnPlan p = PlanColumn(*state, 160);
  EXPECT_EQ(p.outcome, ColumnOutcome::kLeftMap);
  // From y = 4,200,000 by 32432 a step, cell 0 ends below -1,199,999.
  EXPECT_EQ(p.steps, 167);
  EXPECT_EQ(p.y, 4200000 - 167 * 32432);
  EXPECT_EQ(CellOf(p.y), -1);
  EXPECT_EQ(CellOf(4200000 - 166 * 32432), 0);
}

TEST(PlanColumn, ARayNeedingMoreThan1850StepsDrawsNothing) {
  auto state = StateWithPlayer(BorderedMap(101), 50.5, 80.0, 0);
  const ColumnPlan p = PlanColumn(*state, 160);
  EXPECT_EQ(p.outcome, ColumnOutcome::kTooFar);
  EXPECT_EQ(p.steps, 1850);
  EXPECT_EQ(p.y, 96000000 - 1850 * 32432);
  // Just inside the limit: the wall met at step 1850 is drawn, band 400, h 2.
  state->Mod.PlayerY = (1200000.0 - 1 + 1850.0 * 32432) / kUnitsPerCell;
  const ColumnPlan q = PlanColumn(*state, 160);
  ASSERT_EQ(q.outcome, ColumnOutcome::kDrawn);
  EXPECT_EQ(q.steps, 1850);
  EXPECT_EQ(q.band, 400);
  EXPECT_EQ(q.h, 2);
}

TEST(PlanColumn, ACodeWithoutAWallPictureDrawsNothing) {
  CellMap m = BorderedMap(5);
  m(2, 1) = 9;
  auto state = StateWithPlayer(std::move(m), 2.5, 2.5);
  EXPECT_EQ(PlanColumn(*state, 160).outcome, ColumnOutcome::kNoWallPicture);
}

}  // namespace
}  // namespace mc
