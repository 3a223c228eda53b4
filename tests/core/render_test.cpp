#include "core/render.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "tests/support/literal_march.h"
#include "tests/support/test_maps.h"

namespace mc {
namespace {

using test::BorderedMap;
using test::NewState;
using test::SetMap;
using test::StateWithPlayer;

// ---------------------------------------------------------------------------
// Columns worked out by hand, one table.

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

// ---------------------------------------------------------------------------
// Division by a step length without a division.

TEST(StepDivision, EqualsDivisionForEveryStepLength) {
  // The reciprocal's error grows with the dividend and is largest just
  // below a multiple of the step: check the top of the range and the
  // neighbours of multiples across it, for every step length.
  const StepDivision& div = StepDivision::Table();
  constexpr std::int64_t kTop = (std::int64_t{1} << 31) - StepDivision::kLargestStep;
  for (std::int32_t step = 1; step <= StepDivision::kLargestStep; ++step) {
    const std::int64_t last_multiple = kTop / step * step;
    for (const std::int64_t base : {std::int64_t{0}, std::int64_t{step}, std::int64_t{1200000} / step * step,
                                    last_multiple / 2 / step * step, last_multiple - step, last_multiple}) {
      for (const std::int64_t n : {base - 1, base, base + 1, base + step - 1}) {
        if (n < 0 || n > kTop) continue;
        const auto units = static_cast<std::int32_t>(n);
        ASSERT_EQ(div.Floor(units, step), n / step) << units << " / " << step;
        ASSERT_EQ(div.Ceil(units, step), (n + step - 1) / step) << units << " / " << step;
      }
    }
    ASSERT_EQ(div.Floor(static_cast<std::int32_t>(kTop), step), kTop / step) << step;
  }
}

// ---------------------------------------------------------------------------
// The fast march equals the literal one.

struct Ray {
  Long x, y;
  Integer dx, dy;
};

void ExpectSameMarch(const CellMap& map, const Ray& r, long& checked) {
  const MarchResult fast = MarchRay(map, r.x, r.y, r.dx, r.dy);
  const MarchResult lit = LiteralMarch(map, r.x, r.y, r.dx, r.dy);
  ++checked;
  if (fast == lit) return;
  ADD_FAILURE() << "ray from (" << r.x << ", " << r.y << ") by (" << r.dx << ", " << r.dy << ") on a "
                << map.Side() << "-cell map: fast " << static_cast<int>(fast.end) << " after " << fast.steps
                << " at (" << fast.x << ", " << fast.y << ") code " << int{fast.code} << ", literal "
                << static_cast<int>(lit.end) << " after " << lit.steps << " at (" << lit.x << ", " << lit.y
                << ") code " << int{lit.code};
}

TEST(MarchRay, EqualsTheLiteralMarchOnRandomRays) {
  std::mt19937 rng(20240613);
  std::uniform_int_distribution<int> delta(-32432, 32432);
  std::uniform_int_distribution<int> small_delta(-40, 40);
  std::uniform_int_distribution<int> kind(0, 9);
  long checked = 0;
  // One wrong ray is enough to read: the sweep stops at the first.
  for (int m = 0; m < 400 && checked < 120000 && !HasFailure(); ++m) {
    const int side = std::uniform_int_distribution<int>(1, 60)(rng);
    const double density = std::uniform_real_distribution<double>(0.0, 0.4)(rng);
    const CellMap map = test::RandomMap(rng, side, density);
    const Long lowest = -(kUnitsPerCell - 1);
    const Long highest = side * kUnitsPerCell - 1;
    std::uniform_int_distribution<Long> unit(lowest, highest);
    std::uniform_int_distribution<int> cell_index(0, side);
    auto boundary = [&] {
      // A unit at the edge of a cell: k x 1,200,000 + {-1, 0} or the low end of cell 0.
      const int k = cell_index(rng);
      switch (std::uniform_int_distribution<int>(0, 2)(rng)) {
        case 0: return std::clamp<Long>(k * kUnitsPerCell, lowest, highest);
        case 1: return std::clamp<Long>(k * kUnitsPerCell - 1, lowest, highest);
        default: return lowest;
      }
    };
    for (int i = 0; i < 300 && !HasFailure(); ++i) {
      Ray r{unit(rng), unit(rng), static_cast<Integer>(delta(rng)), static_cast<Integer>(delta(rng))};
      switch (kind(rng)) {
        case 0: r.dx = 0; break;                                   // along y only
        case 1: r.dy = 0; break;                                   // along x only
        case 2: r.dy = rng() % 2 ? r.dx : static_cast<Integer>(-r.dx); break;  // |dx| = |dy|
        case 3: r.x = boundary(); r.y = boundary(); break;         // on cell boundaries
        case 4: r.x = boundary(); break;
        case 5:                                                    // tiny steps: runs into the limit
          r.dx = static_cast<Integer>(small_delta(rng));
          r.dy = static_cast<Integer>(small_delta(rng));
          break;
        case 6:                                                    // diagonal from a boundary corner
          r.x = boundary();
          r.y = boundary();
          r.dy = rng() % 2 ? r.dx : static_cast<Integer>(-r.dx);
          break;
        default: break;
      }
      ExpectSameMarch(map, r, checked);
    }
  }
  if (!HasFailure()) {
    EXPECT_GE(checked, 100000);
  }
}

TEST(MarchRay, EqualsTheLiteralMarchWhereRaysStartInWalls) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> delta(-32432, 32432);
  long checked = 0;
  for (int m = 0; m < 50; ++m) {
    const int side = std::uniform_int_distribution<int>(1, 12)(rng);
    const CellMap map = test::RandomMap(rng, side, 0.7);
    std::uniform_int_distribution<Long> unit(-(kUnitsPerCell - 1), side * kUnitsPerCell - 1);
    for (int i = 0; i < 200; ++i) {
      Ray r{unit(rng), unit(rng), static_cast<Integer>(delta(rng)), static_cast<Integer>(delta(rng))};
      if (map(CellOf(r.x), CellOf(r.y)) == 0) continue;
      ExpectSameMarch(map, r, checked);
    }
  }
  EXPECT_GT(checked, 1000);
}

TEST(MarchRay, EqualsTheLiteralMarchWhereTheLimitFallsOnACellBoundary) {
  // Step 1850 (or 1851) lands exactly on the first unit of a new cell, which is
  // open, a wall, or outside the map.
  std::mt19937 rng(11);
  long checked = 0;
  for (int i = 0; i < 4000; ++i) {
    const int side = 80;
    CellMap map(side - 1);
    Integer dx = static_cast<Integer>(std::uniform_int_distribution<int>(-32432, 32432)(rng));
    Integer dy = static_cast<Integer>(std::uniform_int_distribution<int>(-32432, 32432)(rng));
    if (i % 3 == 0) dy = 0;
    const int limit_step = kMaxRaySteps + static_cast<int>(rng() % 3) - 1;  // 1849, 1850, 1851
    // Target: the tip after limit_step steps sits on the first unit of a cell on x.
    const int cell = std::uniform_int_distribution<int>(1, side - 2)(rng);
    const Long target_x = dx > 0 ? cell * kUnitsPerCell - 1 : cell * kUnitsPerCell;
    const std::int64_t x0 = std::int64_t{target_x} + std::int64_t{limit_step} * dx;
    const std::int64_t y0 =
        std::uniform_int_distribution<std::int64_t>(0, std::int64_t{side} * kUnitsPerCell - 1)(rng);
    if (x0 < -(kUnitsPerCell - 1) || x0 >= side * kUnitsPerCell) continue;
    const Long hit_cell = CellOf(target_x);
    if (i % 2 == 0 && hit_cell >= 0 && hit_cell < side)
      for (int y = 0; y < side; ++y) map(hit_cell, y) = 2;  // a wall across the target
    ExpectSameMarch(map, Ray{static_cast<Long>(x0), static_cast<Long>(y0), dx, dy}, checked);
  }
  EXPECT_GT(checked, 1000);
}

TEST(MarchRay, EqualsTheLiteralMarchForEveryStepLength) {
  // Each |d| from 1 to 32768 has its own reciprocal: every one is used, on
  // either axis and in either direction, from starts all over small maps
  // with and without walls around.
  std::mt19937 rng(4242);
  std::vector<CellMap> maps;
  for (int side : {1, 2, 5, 9, 16, 33})
    for (double density : {0.0, 0.15, 0.4}) {
      CellMap map = test::RandomMap(rng, side, density);
      if (density > 0.1 && side > 2)
        for (int k = 0; k < side; ++k) map(0, k) = map(k, 0) = map(side - 1, k) = map(k, side - 1) = 1;
      maps.push_back(std::move(map));
    }
  std::uniform_int_distribution<int> other(-32768, 32767);
  long checked = 0;
  for (int a = 1; a <= StepDivision::kLargestStep && !HasFailure(); ++a) {
    for (int sign : {1, -1}) {
      if (a == 32768 && sign == 1) continue;  // an Integer goes down to -32768 only
      const CellMap& map = maps[static_cast<std::size_t>(a + sign + 1) % maps.size()];
      std::uniform_int_distribution<Long> unit(-(kUnitsPerCell - 1), map.Side() * kUnitsPerCell - 1);
      const auto d = static_cast<Integer>(sign * a);
      const auto e = static_cast<Integer>(a % 3 == 0 ? 0 : other(rng));
      const bool on_x = (a + (sign > 0 ? 0 : 1)) % 2 == 0;
      ExpectSameMarch(map, Ray{unit(rng), unit(rng), on_x ? d : e, on_x ? e : d}, checked);
    }
  }
  EXPECT_EQ(checked, 2 * StepDivision::kLargestStep - 1);
}

TEST(MarchRay, EqualsTheLiteralMarchOutThroughCellZero) {
  // Toward smaller indices the last cell before the map's edge is cell 0,
  // twice as wide as the others: rays on open maps from every kind of start
  // (far away, in cell 1, in either half of cell 0, on its edges), alone on
  // one axis or with the other axis leaving at the same step.
  std::mt19937 rng(1234);
  long checked = 0;
  for (int side : {1, 2, 3, 7, 40}) {
    const CellMap map(side - 1);  // all open: every ray leaves the map or goes too far
    const std::vector<Long> starts = {-(kUnitsPerCell - 1), -1, 0, 1, kUnitsPerCell / 2, kUnitsPerCell - 1,
                                      kUnitsPerCell, 2 * kUnitsPerCell - 1, side * kUnitsPerCell - 1};
    for (Long x : starts) {
      if (x >= side * kUnitsPerCell) continue;
      for (Long y : starts) {
        if (y >= side * kUnitsPerCell) continue;
        for (int i = 0; i < 40 && !HasFailure(); ++i) {
          Integer dx = static_cast<Integer>(std::uniform_int_distribution<int>(1, 32768)(rng));
          if (i % 4 == 1) dx = static_cast<Integer>(std::uniform_int_distribution<int>(1, 100)(rng));
          Integer dy = static_cast<Integer>(std::uniform_int_distribution<int>(-32768, 32767)(rng));
          if (i % 4 == 2) dy = dx;            // both axes reach cell 0 and leave together when x = y
          if (i % 4 == 3) dy = 0;
          ExpectSameMarch(map, Ray{x, y, dx, dy}, checked);
          ExpectSameMarch(map, Ray{y, x, dy, dx}, checked);
        }
      }
    }
    // Tips that land exactly on unit -1 (cell 0 still) or on -1,200,000
    // (the first unit outside), on one axis or on both at the same step.
    for (int i = 0; i < 2000 && !HasFailure(); ++i) {
      const auto dx = static_cast<Integer>(std::uniform_int_distribution<int>(1, 32767)(rng));
      const Long far_end = side * kUnitsPerCell - 1;
      const Long k = std::uniform_int_distribution<Long>(1, std::min<Long>(kMaxRaySteps, far_end / dx))(rng);
      const Long x = i % 2 == 0 ? k * dx - 1 : k * dx - kUnitsPerCell;
      if (x < -(kUnitsPerCell - 1)) continue;
      auto dy = static_cast<Integer>(std::uniform_int_distribution<int>(-32768, 32767)(rng));
      Long y = std::uniform_int_distribution<Long>(-(kUnitsPerCell - 1), far_end)(rng);
      if (i % 3 == 0 && x <= far_end / 2) {
        dy = dx;
        y = x;
      }
      ExpectSameMarch(map, Ray{x, y, dx, dy}, checked);
      ExpectSameMarch(map, Ray{y, x, dy, dx}, checked);
    }
  }
  EXPECT_GT(checked, 20000);
}

TEST(MarchRay, EqualsTheLiteralMarchOnMapsWiderThanAnyLevel) {
  // A map edge 2^31 units away or more (1790 cells and wider; 3580 cells
  // put it just past 2^32) is out of every ray's reach; nearer edges are
  // reached. Starts keep 1850 steps inside a Long.
  std::mt19937 rng(77);
  long checked = 0;
  for (int side : {257, 900, 1800, 3580}) {
    CellMap map(side - 1);
    std::uniform_int_distribution<int> cell_index(0, side - 1);
    for (int k = 0; k < side * side / 2000; ++k) map(cell_index(rng), cell_index(rng)) = 3;
    const Long reach = kMaxRaySteps * 32768;
    const Long highest = static_cast<Long>(std::min<std::int64_t>(std::int64_t{side} * kUnitsPerCell - 1,
                                                                  std::numeric_limits<Long>::max() - reach));
    std::uniform_int_distribution<Long> near_far_edge(highest - 60 * kUnitsPerCell, highest);
    std::uniform_int_distribution<Long> near_cell_0(-(kUnitsPerCell - 1), 3 * kUnitsPerCell);
    std::uniform_int_distribution<Long> anywhere(-(kUnitsPerCell - 1), highest);
    std::uniform_int_distribution<int> delta(-32768, 32767);
    for (int i = 0; i < 3000 && !HasFailure(); ++i) {
      // Near either end on x, heading for it or away; anywhere on y.
      const bool far = i % 2 == 0;
      Ray r{far ? near_far_edge(rng) : near_cell_0(rng), anywhere(rng), static_cast<Integer>(delta(rng)),
            static_cast<Integer>(delta(rng))};
      if (i % 4 < 2) r.dx = static_cast<Integer>(-std::abs(r.dx));  // toward larger x
      if (i % 3 == 0) {  // the same on y
        std::swap(r.x, r.y);
        std::swap(r.dx, r.dy);
      }
      ExpectSameMarch(map, r, checked);
    }
  }
  EXPECT_EQ(checked, 12000);
}

TEST(MarchRay, EqualsTheLiteralMarchOnEveryAngleOfTheShippedLevels) {
  const auto levels = test::ShippedLevels();
  if (levels.empty()) GTEST_SKIP() << "no assets/Levels/*.bmp yet: the random maps cover the march";
  for (const auto& level : levels) {
    SCOPED_TRACE(level.path);
    GameState& state = *level.state;
    const RayStart start = RayStartOf(state);
    ASSERT_EQ(start.fault, StartFault::kNone);
    long checked = 0;
    // Every column of every Angle 0 to 1920 looks along one of the ray
    // angles -160 to 2079, and a ray depends on its angle and start only.
    for (int ray_angle = 0 - kHalfViewAngle; ray_angle <= 1920 - kHalfViewAngle + kViewWidth - 1; ++ray_angle) {
      const StepDeltas d = StepDeltasOf(state.Mod, TableAngleOf(ray_angle));
      ExpectSameMarch(state.Form.Map, Ray{start.x, start.y, d.dx, d.dy}, checked);
    }
    // And the plans of a whole frame agree, at a few angles.
    for (int angle : {0, 26, 480, 960, 1440, 1920}) {
      state.Mod.Angle = static_cast<Integer>(angle);
      for (int c = 0; c < kViewWidth; ++c) {
        const ColumnPlan p = PlanColumn(state, c);
        const MarchResult lit = LiteralMarch(state.Form.Map, p.start_x, p.start_y, p.dx, p.dy);
        ASSERT_EQ(p.steps, lit.steps);
        ASSERT_EQ(p.x, lit.x);
        ASSERT_EQ(p.y, lit.y);
      }
    }
    state.Mod.Angle = 0;
  }
}

// ---------------------------------------------------------------------------
// DrawView and PresentView against a plain one-column-at-a-time reference.

// Texture k: pixel (x, y) holds k, x and y.
WallPictures NumberedWalls() {
  WallPictures walls;
  for (int k = 0; k < 8; ++k) {
    walls[static_cast<std::size_t>(k)] = Surface(500, 100);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 500; ++x)
        walls[static_cast<std::size_t>(k)].SetPixel(x, y, static_cast<Pixel>((k + 1) << 20 | y << 9 | x));
  }
  return walls;
}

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
    if (plan.outcome == ColumnOutcome::kStartOffMap || plan.outcome == ColumnOutcome::kNoMap) continue;
    const MarchResult m = LiteralMarch(state.Form.Map, plan.start_x, plan.start_y, plan.dx, plan.dy);
    if (m.end != MarchEnd::kHit || m.code > 8) continue;
    const int h = state.Mod.HeightTable(m.steps);
    const int band = state.Mod.BandTable(m.steps);
    const int fx = (m.x % kUnitsPerCell) / kUnitsPerHundredth;
    const int fy = (m.y % kUnitsPerCell) / kUnitsPerHundredth;
    const int t = std::abs(50 - fx) < std::abs(50 - fy) ? fx : fy;
    const Surface& wall = walls[static_cast<std::size_t>(m.code - 1)];
    const int top = 120 - h;
    for (int j = 0; j < 2 * h; ++j) {
      const int y = top + j;
      if (y < 0 || y >= pb.Height()) continue;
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
  state->Mod.PlayerX = -5;
  DrawView(*state, walls, pb);
  EXPECT_EQ(pb.CurrentImage(), before);
}

TEST(DrawView, TheExitIsDrawnFromWallPicture8) {
  const WallPictures walls = NumberedWalls();
  auto state = StateWithPlayer(MapOf(Room::kExitAhead), 2.5, 2.5);
  Surface pb = ViewPicture();
  DrawView(*state, walls, pb);
  // Column 160, row 120 is slice row 218 of 436: source row 50, x 50.
  EXPECT_EQ(pb.Row(120)[160], static_cast<Pixel>(8 << 20 | 50 << 9 | 50));
  EXPECT_EQ(pb.Row(0)[160], static_cast<Pixel>(8 << 20 | 22 << 9 | 50));  // (2 * 98 + 1) * 100 / 872
}

TEST(PresentView, EveryViewPixelBecomesATwoByTwoBlock) {
  Surface pb = ViewPicture();
  pb.SetPixel(400, 300, 0x123456);  // outside the view: never copied
  Surface window(641, 481, 0x55);
  PresentView(pb, window);
  for (int j = 0; j < 240; ++j)
    for (int i = 0; i < 320; ++i) {
      const Pixel p = pb.Row(j)[i];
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
