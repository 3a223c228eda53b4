// The search behind the level rules' shortest walk, the walker's way and the
// generator's junction distances, on tiny grids where the order in which
// neighbours are tried decides which of two equally near exits is taken.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cell_map.h"
#include "tools/levelrules/breadth_first.h"

namespace mc::levels {
namespace {

struct At {
  int x, y;
};

// One character a cell: # wall, . floor, S the source, E an exit.
struct WalkCase {
  const char* name;
  std::vector<std::string> rows;
  At first_exit;                 // the exit the walk takes
  std::vector<At> way;           // from S to that exit
  std::vector<At> never_reached;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

Reached Walk(const std::vector<std::string>& rows) {
  const int side = static_cast<int>(rows.size());
  At source{-1, -1};
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 'S') source = {x, y};
  return WalkFrom(side, source.x, source.y, [&](int x, int y) {
    switch (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) {
      case '#': return cell::kFirstWall;
      case 'E': return cell::kExit;
      default: return cell::kOpen;
    }
  });
}

class WalkOrder : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkOrder, TakesTheFirstOfTheNearestExits) {
  const WalkCase& c = GetParam();
  const int side = static_cast<int>(c.rows.size());
  auto id = [side](At a) { return a.y * side + a.x; };
  const Reached reached = Walk(c.rows);
  ASSERT_GE(reached.first_end, 0);
  EXPECT_EQ(reached.first_end % side, c.first_exit.x);
  EXPECT_EQ(reached.first_end / side, c.first_exit.y);
  std::vector<int> way;
  for (const At a : c.way) way.push_back(id(a));
  EXPECT_EQ(reached.WayTo(reached.first_end), way);
  EXPECT_EQ(reached.distance[static_cast<std::size_t>(reached.first_end)], static_cast<int>(c.way.size()) - 1);
  for (const At a : c.never_reached)
    EXPECT_EQ(reached.distance[static_cast<std::size_t>(id(a))], -1) << "(" << a.x << ", " << a.y << ")";
}

const WalkCase kWalks[] = {
    {"RightBeforeLeft",
     {"#####",
      "#####",
      "E.S.E",
      "#####",
      "#####"},
     {4, 2}, {{2, 2}, {3, 2}, {4, 2}}, {}},
    {"LeftBeforeDown",
     {"#####",
      "#####",
      "E.S##",
      "##.##",
      "##E##"},
     {0, 2}, {{2, 2}, {1, 2}, {0, 2}}, {}},
    {"DownBeforeUp",
     {"##E##",
      "##.##",
      "##S##",
      "##.##",
      "##E##"},
     {2, 4}, {{2, 2}, {2, 3}, {2, 4}}, {}},
    {"NearerBeatsEarlierInOrder",
     {"#####",
      "##E##",
      "##S.E",
      "#####",
      "#####"},
     {2, 1}, {{2, 2}, {2, 1}}, {}},
    {"AnExitIsEnteredButNotWalkedThrough",
     {"#####",
      "#####",
      "#SE.E",
      "#####",
      "#####"},
     {2, 2}, {{1, 2}, {2, 2}}, {{3, 2}, {4, 2}}},
};

INSTANTIATE_TEST_SUITE_P(Grids, WalkOrder, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<WalkCase>& param) { return std::string(param.param.name); });

TEST(BreadthFirst, MovesOnlyBetweenSideBySideCells) {
  // The exit touches the start's cell only at a corner.
  const Reached reached = Walk({"####",
                                "#S##",
                                "##E#",
                                "####"});
  EXPECT_EQ(reached.first_end, -1);
  EXPECT_EQ(reached.distance[2 * 4 + 2], -1);
  EXPECT_TRUE(reached.WayTo(2 * 4 + 2).empty());
}

}  // namespace
}  // namespace mc::levels
