// The fast march (and its division without a division) against the
// literal, obviously right one.
#include "core/march.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "core/render.h"
#include "tests/support/literal_march.h"
#include "tests/support/test_maps.h"

namespace mc {
namespace {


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

}  // namespace
}  // namespace mc
