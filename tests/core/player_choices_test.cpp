// The player's choices in movement: wall sliding keeps the free part of a
// blocked step, and mouse turning turns by the pointer's and the right
// stick's whole units around the whole circle. Neither changes anything for
// a player who did not choose it.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/movement.h"
#include "platform/pointer_turn.h"
#include "platform/scripted/scripted.h"
#include "tests/support/test_maps.h"

namespace mc {
namespace {

using test::BorderedMap;
using test::StateWithPlayer;

constexpr double kTol = 1e-12;

TEST(TurnedBy, TurnsAroundTheWholeCircleOf1920Units) {
  struct Case {
    Integer angle;
    int units;
    Integer turned;
  };
  const Case cases[] = {
      {0, 18, 18},        {0, -1, 1919},     {1919, 1, 0},           {1760, 26, 1786},
      {1786, 26, 1812},   {-26, 0, 1894},    {-26, -26, 1868},       {100, 3 * 1920 + 5, 105},
      {0, -1920 * 1000 - 7, 1913},            {1894, 2147483647, 101}, {0, -2147483647 - 1, 1792},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " turned by " << c.units);
    EXPECT_EQ(TurnedBy(c.angle, c.units), c.turned);
  }
}

// A 7 x 7 map walled around, with more walls and an exit where a case puts
// them. At Angle 0 the player faces the top row (y 0).
struct SlideCase {
  const char* name;
  std::vector<std::pair<int, int>> walls;
  std::pair<int, int> exit;  // (0, 0): none
  double x, y;
  Integer angle;
  int key;  // vk::kUp or vk::kDown
  // With sliding: which part of the step stays ('x', 'y' or none), and
  // whether that part ends the level.
  char kept;
  bool ended;
};

const SlideCase kSlides[] = {
    // Up and to smaller x (Angle 200: 37.5 degrees) into the top wall:
    // the x part is free.
    {"up into the top wall slides along x", {}, {0, 0}, 3, 0.55, 200, vk::kUp, 'x', false},
    // Backward steps are tested half a cell toward smaller y, as ever.
    {"back into the bottom wall slides along x", {}, {0, 0}, 3, 5.95, 200, vk::kDown, 'x', false},
    // Angle 400 (75 degrees): mostly toward smaller x, a little up.
    {"into the left wall slides along y", {}, {0, 0}, 0.55, 3, 400, vk::kUp, 'y', false},
    // Angle 1520 (285 degrees): mostly toward larger x, a little up.
    {"into the right wall slides along y", {}, {0, 0}, 5.45, 3, 1520, vk::kUp, 'y', false},
    {"back into the right wall slides along y", {}, {0, 0}, 5.45, 3, 560, vk::kDown, 'y', false},
    // Angle 240 (45 degrees) into the top-left corner: both parts are walls.
    {"into an inside corner: refused whole", {}, {0, 0}, 0.55, 0.55, 240, vk::kUp, '-', false},
    // Angle 1200 (225 degrees) onto the corner of a pillar at (3, 3): both
    // parts are free, and the larger goes first (y, by a hair: the tables'
    // pi is 3.1415).
    {"onto a pillar's corner slides along y", {{3, 3}}, {0, 0}, 2.45, 2.45, 1200, vk::kUp, 'y', false},
    // Angle 200 onto the pillar's face: the larger part (y) is blocked, the
    // smaller (x) is free.
    {"along a pillar's face", {{3, 2}}, {0, 0}, 3, 2.55, 200, vk::kUp, 'x', false},
    // Walled above and ahead, the exit beside: the slide reaches it.
    {"a slide into the exit ends the level", {{2, 2}, {3, 2}}, {2, 3}, 2.52, 2.55, 200, vk::kUp, 'x', true},
};

TEST(WallSliding, ABlockedStepKeepsItsFreePartAtEverySideAndCorner) {
  for (const SlideCase& c : kSlides) {
    for (const bool sliding : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (sliding ? ", sliding" : ", not sliding"));
      CellMap map = BorderedMap(7);
      for (const auto& [x, y] : c.walls) map(x, y) = 1;
      if (c.exit.first != 0) map(c.exit.first, c.exit.second) = cell::kExit;
      auto state = StateWithPlayer(std::move(map), c.x, c.y, c.angle);
      state->Form.CollisionOn = true;
      state->Choices.wall_sliding = sliding;
      const double sign = c.key == vk::kUp ? 1.0 : -1.0;
      const double step_x = sign * state->Mod.CosTable(c.angle + 480) / 10;
      const double step_y = -sign * state->Mod.SinTable(c.angle + 480) / 10;
      ScriptedKeys keys;
      keys.Hold(c.key);
      MoveReport report;
      const bool ended = MovePlayer(*state, keys, &report);
      // Without sliding every one of these is refused whole, as the game
      // has always done.
      const char kept = sliding ? c.kept : '-';
      EXPECT_EQ(ended, sliding && c.ended);
      EXPECT_EQ(report.reached_exit, ended);  // every slide here that ends reaches the exit
      EXPECT_NEAR(state->Mod.PlayerX, c.x + (kept == 'x' ? step_x : 0.0), kTol);
      EXPECT_NEAR(state->Mod.PlayerY, c.y + (kept == 'y' ? step_y : 0.0), kTol);
      if (!ended) {
        EXPECT_EQ(report.slid_steps, kept == '-' ? 0 : 1);
        EXPECT_EQ(report.refused_steps, kept == '-' ? 1 : 0);
      }
    }
  }
}

// Where `frames` of Up take the player from (x, y) at Angle 200, with or
// without sliding.
std::pair<double, double> WalkUp(bool sliding, bool collision, double x, double y, int frames) {
  auto state = StateWithPlayer(BorderedMap(7), x, y, 200);
  state->Form.CollisionOn = collision;
  state->Choices.wall_sliding = sliding;
  ScriptedKeys keys;
  keys.Hold(vk::kUp);
  for (int frame = 0; frame < frames; ++frame) MovePlayer(*state, keys);
  return {state->Mod.PlayerX, state->Mod.PlayerY};
}

TEST(WallSliding, AnOpenStepAndCollisionOffAreUntouched) {
  // Bit for bit: through the top wall with collision off, and a step in
  // the open with it on.
  EXPECT_EQ(WalkUp(true, false, 3, 0.55, 3), WalkUp(false, false, 3, 0.55, 3));
  EXPECT_EQ(WalkUp(true, true, 3, 3, 1), WalkUp(false, true, 3, 3, 1));
}

struct TurnCase {
  const char* name;
  bool mouse_turning;
  Integer angle;
  int key;      // 0, vk::kLeft or vk::kRight
  long counts;  // pointer motion before the frame
  double stick; // right stick, -1 to 1
  Integer after;
};

const TurnCase kTurns[] = {
    {"37 counts turn 18 units", true, 0, 0, 37, 0, 18},
    {"75 counts turn 37, no key's step", true, 100, 0, 75, 0, 137},
    {"leftward past 0 to the top of the circle", true, 10, 0, -40, 0, 1910},
    {"the Right key and the pointer add up", true, 0, vk::kRight, 10, 0, 31},
    {"the keys turn 26 around the whole circle: Right", true, 1900, vk::kRight, 0, 0, 6},
    {"the keys turn 26 around the whole circle: Left", true, 10, vk::kLeft, 0, 0, 1904},
    {"a full push of the right stick turns as a key does", true, 0, 0, 0, 1.0, 26},
    {"a stick in its dead zone turns nothing", true, 0, 0, 0, 0.2, 0},
    {"a stick half way past its dead zone turns 13", true, 100, 0, 0, -0.625, 87},
    {"the stick and the pointer add up", true, 0, 0, 20, 1.0, 36},
    {"not chosen: the pointer and stick turn nothing", false, 0, 0, 75, 1.0, 0},
    {"not chosen: the keys keep their wrap point", false, 1761, vk::kRight, 75, 0, 0},
};

TEST(MouseTurning, ThePointerAndTheStickTurnByWholeUnitsAfterTheKeys) {
  for (const TurnCase& c : kTurns) {
    SCOPED_TRACE(c.name);
    auto state = StateWithPlayer(BorderedMap(7), 3, 3, c.angle);
    state->Choices.mouse_turning = c.mouse_turning;
    ScriptedKeys keys;
    if (c.key) keys.Hold(c.key);
    keys.MovePointer(c.counts);
    keys.TiltRightStick(c.stick);
    EXPECT_FALSE(MovePlayer(*state, keys));
    EXPECT_EQ(state->Mod.Angle, c.after);
    // Polled once a frame, and never by a player who did not choose it: a
    // demo of that player holds no turns.
    EXPECT_EQ(keys.TurnPolls(), c.mouse_turning ? 1 : 0);
  }
}

TEST(MouseTurning, TheTurnComesAfterTheStepAndNotAtTheExit) {
  CellMap map = BorderedMap(7);
  map(3, 2) = cell::kExit;
  auto state = StateWithPlayer(map, 3, 3.5);
  state->Choices.mouse_turning = true;
  ScriptedKeys keys;
  keys.Hold(vk::kUp);
  keys.MovePointer(960);  // a quarter turn, taken after this frame's step
  EXPECT_FALSE(MovePlayer(*state, keys));
  EXPECT_NEAR(state->Mod.PlayerY, 3.4, 1e-9);
  EXPECT_EQ(state->Mod.Angle, 480);
  // A step into the exit ends the frame before any turn is polled.
  auto at_the_exit = StateWithPlayer(map, 3, 2.55);
  at_the_exit->Choices.mouse_turning = true;
  ScriptedKeys more;
  more.Hold(vk::kUp);
  more.MovePointer(100);
  EXPECT_TRUE(MovePlayer(*at_the_exit, more));
  EXPECT_EQ(more.TurnPolls(), 0);
  EXPECT_EQ(at_the_exit->Mod.Angle, 0);
}

TEST(PointerTurn, LeftoverCountsCarryToTheNextPoll) {
  PointerTurn turn;
  const std::pair<long, int> polls[] = {{37, 18}, {37, 19}, {1, 0}, {1, 1}, {-3, -1}, {-1, -1}, {0, 0}};
  for (const auto& [counts, units] : polls) {
    turn.Move(counts);
    EXPECT_EQ(turn.Take(), units) << counts;
  }
}

TEST(StickTurnUnits, ProportionalPastTheDeadZoneInWholeUnits) {
  const std::pair<double, int> cases[] = {{0, 0},     {0.24, 0},   {-0.25, 0}, {0.27, 1},  {0.625, 13},
                                          {-0.625, -13}, {1, 26},  {-1, -26},  {1.5, 26}, {-32768 / 32767.0, -26}};
  for (const auto& [share, units] : cases) EXPECT_EQ(StickTurnUnits(share), units) << share;
}

}  // namespace
}  // namespace mc
