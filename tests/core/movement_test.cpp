#include "core/movement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/scripted/scripted.h"
#include "tests/support/test_maps.h"

namespace mc {
namespace {

using test::BorderedMap;
using test::NewState;
using test::StateWithPlayer;

constexpr double kTol = 1e-9;

// The maps the player walks on, all 7 x 7. At Angle 0 the player faces
// smaller y, the top of the picture.
enum class Maze {
  kWalled,      // walls (code 1) around, all else open
  kExitAbove,   // kWalled with the exit (code 8) at (3, 2)
  kExitBelow,   // kWalled with the exit at (3, 4)
  kOpenEdges,   // no walls: the edge of the map is the way out
};

CellMap MapOf(Maze maze) {
  switch (maze) {
    case Maze::kWalled: return BorderedMap(7);
    case Maze::kExitAbove: {
      CellMap m = BorderedMap(7);
      m(3, 2) = cell::kExit;
      return m;
    }
    case Maze::kExitBelow: {
      CellMap m = BorderedMap(7);
      m(3, 4) = cell::kExit;
      return m;
    }
    case Maze::kOpenEdges: break;
  }
  return CellMap(6);
}

// The player in the middle of the walled map, facing the top of the picture.
std::unique_ptr<GameState> InTheMiddle() { return StateWithPlayer(MapOf(Maze::kWalled), 3, 3); }

enum Key { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };

ScriptedKeys Holding(int keys) {
  ScriptedKeys held;
  if (keys & kUp) held.Hold(vk::kUp);
  if (keys & kDown) held.Hold(vk::kDown);
  if (keys & kLeft) held.Hold(vk::kLeft);
  if (keys & kRight) held.Hold(vk::kRight);
  return held;
}

struct MoveCase {
  const char* name;
  Maze map;
  double x, y;
  Integer angle;
  bool collision;
  int keys;
  // expected after one call
  bool ended;
  int moved;  // +1 one step forward, -1 one step back, 0 where it was (up to rounding)
  Integer angle_after;
};

const MoveCase kCases[] = {
    {"no key: nothing changes", Maze::kWalled, 3, 3, 100, false, 0, false, 0, 100},
    {"Up steps forward", Maze::kWalled, 3, 3, 0, false, kUp, false, +1, 0},
    {"Down steps back", Maze::kWalled, 3, 3, 0, false, kDown, false, -1, 0},
    {"Up and Down: forward then back", Maze::kWalled, 3, 3, 0, false, kUp | kDown, false, 0, 0},
    {"Left turns by -26", Maze::kWalled, 3, 3, 100, false, kLeft, false, 0, 74},
    {"Right turns by 26", Maze::kWalled, 3, 3, 100, false, kRight, false, 0, 126},
    {"Left and Right cancel", Maze::kWalled, 3, 3, 100, false, kLeft | kRight, false, 0, 100},
    {"1760 with Right gives 1786", Maze::kWalled, 3, 3, 1760, false, kRight, false, 0, 1786},
    {"1761 with Right gives 0", Maze::kWalled, 3, 3, 1761, false, kRight, false, 0, 0},
    {"1786 with Right gives 0", Maze::kWalled, 3, 3, 1786, false, kRight, false, 0, 0},
    {"0 with Left gives -26", Maze::kWalled, 3, 3, 0, false, kLeft, false, 0, -26},
    {"-26 with Left gives 1760", Maze::kWalled, 3, 3, -26, false, kLeft, false, 0, 1760},
    {"-8 with Left gives 1760", Maze::kWalled, 3, 3, -8, false, kLeft, false, 0, 1760},
    {"-26 with Right gives 0", Maze::kWalled, 3, 3, -26, false, kRight, false, 0, 0},
    // The step uses the angle of the previous frame: both moves come first.
    {"Up then Left: the step uses the old angle", Maze::kWalled, 3, 3, 300, false, kUp | kLeft, false, +1, 274},
    // The exit: a rounded position on code 8 ends the level, collision or not.
    {"Up into the exit ends the level", Maze::kExitAbove, 3, 2.55, 0, false, kUp, true, +1, 0},
    {"Up into the exit ends it with collision on", Maze::kExitAbove, 3, 2.55, 0, true, kUp, true, +1, 0},
    {"the end skips the turns", Maze::kExitAbove, 3, 2.55, 0, true, kUp | kRight, true, +1, 0},
    {"the end after Up skips Down", Maze::kExitAbove, 3, 2.55, 0, true, kUp | kDown, true, +1, 0},
    // Down tests the cell of (x, y - 0.5): from y 4.6 the step reaches 4.7,
    // tested at 4.2, which is cell 4, the exit, although the player's own
    // rounded cell is 5.
    {"Down tests half a cell toward smaller y", Maze::kExitBelow, 3, 4.6, 0, false, kDown, true, -1, 0},
    {"Down from 4.3 tests 3.9: the exit", Maze::kExitBelow, 3, 4.3, 0, true, kDown, true, -1, 0},
    {"Up from 4.1 to 4.0: the exit", Maze::kExitBelow, 3, 4.1, 0, true, kUp, true, +1, 0},
    {"Down from 3.3 tests 2.9: not the exit", Maze::kExitBelow, 3, 3.3, 0, true, kDown, false, -1, 0},
    // Off the map: the level ends, collision or not.
    {"Up off the map ends the level", Maze::kOpenEdges, 3, -0.45, 0, false, kUp, true, +1, 0},
    {"just above -0.5 is still cell 0", Maze::kOpenEdges, 3, -0.4, 0, false, kUp, false, +1, 0},
    {"Up off the map with collision on", Maze::kOpenEdges, 3, -0.45, 0, true, kUp, true, +1, 0},
    {"Down off the map at the bottom", Maze::kOpenEdges, 3, 6.95, 0, true, kDown, true, -1, 0},
    {"Down off the map at the top: y - 0.5 below -0.5", Maze::kOpenEdges, 3, 0.05, 960, false, kDown, true, -1, 960},
    {"Up off the map sideways", Maze::kOpenEdges, 6.45, 3, 1440, false, kUp, true, +1, 1440},
    {"through the outer wall with collision off", Maze::kWalled, 3, 0.55, 0, false, kUp, false, +1, 0},
    // Collision: a step into a wall is taken back on both axes.
    {"collision takes the step back", Maze::kWalled, 3, 0.55, 0, true, kUp, false, 0, 0},
    {"collision takes the step back on both axes", Maze::kWalled, 3, 0.55, 200, true, kUp, false, 0, 200},
    {"collision takes the backward step back", Maze::kWalled, 3, 5.95, 0, true, kDown, false, 0, 0},
    {"collision off: the step into the wall stays", Maze::kWalled, 3, 5.95, 0, false, kDown, false, -1, 0},
};

TEST(MovePlayer, OneFrameStepsTurnsAndStopsAtExitsEdgesAndWalls) {
  for (const MoveCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto state = StateWithPlayer(MapOf(c.map), c.x, c.y, c.angle);
    state->Form.CollisionOn = c.collision;
    // One forward step: (CosTable(Angle + 480), -SinTable(Angle + 480)) / 10.
    const double step_x = state->Mod.CosTable(c.angle + 480) / 10;
    const double step_y = -state->Mod.SinTable(c.angle + 480) / 10;
    ScriptedKeys keys = Holding(c.keys);
    MoveReport report;
    EXPECT_EQ(MovePlayer(*state, keys, &report), c.ended);
    // Each end here on a map with an exit is at that exit (Down's included,
    // where the player's own cell is past it); on the open map, off it.
    EXPECT_EQ(report.reached_exit, c.ended && c.map != Maze::kOpenEdges);
    EXPECT_NEAR(state->Mod.PlayerX, c.x + c.moved * step_x, kTol);
    EXPECT_NEAR(state->Mod.PlayerY, c.y + c.moved * step_y, kTol);
    EXPECT_EQ(state->Mod.Angle, c.angle_after);
  }
}

TEST(MovePlayer, AtAngleZeroUpFacesTheTopOfThePicture) {
  auto state = InTheMiddle();
  ScriptedKeys keys = Holding(kUp);
  MovePlayer(*state, keys);
  EXPECT_NEAR(state->Mod.PlayerY, 3 - 0.0999999998927, 1e-12);
  EXPECT_NEAR(state->Mod.PlayerX, 3 + 0.0000046326795, 1e-12);
  // A left turn swings the heading toward larger x.
  keys = Holding(kLeft);
  MovePlayer(*state, keys);
  MovePlayer(*state, keys);  // -26, then 1760: heading 1760 + 480 = 2240
  keys = Holding(kUp);
  const double x_before = state->Mod.PlayerX;
  MovePlayer(*state, keys);
  EXPECT_GT(state->Mod.PlayerX, x_before);
}

// Records the order of the polls.
class RecordingKeys final : public KeyState {
 public:
  std::vector<int> polls;
  std::vector<int> held;
  std::int16_t GetKeyState(int key) override {
    polls.push_back(key);
    for (int k : held)
      if (k == key) return static_cast<std::int16_t>(0xFF80);  // a real held state word: bit 0x1000 set
    return 0x0001;  // toggled but not held
  }
};

TEST(MovePlayer, PollsEachArrowKeyOnceInOrder) {
  auto state = InTheMiddle();
  RecordingKeys keys;
  EXPECT_FALSE(MovePlayer(*state, keys));
  EXPECT_EQ(keys.polls, (std::vector<int>{vk::kUp, vk::kDown, vk::kLeft, vk::kRight}));
  keys.polls.clear();
  keys.held = {vk::kLeft};
  EXPECT_FALSE(MovePlayer(*state, keys));
  EXPECT_EQ(keys.polls, (std::vector<int>{vk::kUp, vk::kDown, vk::kLeft, vk::kRight}));
  EXPECT_EQ(state->Mod.Angle, -26);
}

TEST(MovePlayer, OnlyBit0x1000MeansHeld) {
  struct Word final : KeyState {
    std::int16_t word = 0;
    std::int16_t GetKeyState(int key) override { return key == vk::kRight ? word : 0; }
  };
  auto state = InTheMiddle();
  Word keys;
  keys.word = static_cast<std::int16_t>(0xEFFF);  // every bit but 0x1000
  MovePlayer(*state, keys);
  EXPECT_EQ(state->Mod.Angle, 0);
  keys.word = 0x1000;
  MovePlayer(*state, keys);
  EXPECT_EQ(state->Mod.Angle, 26);
}

TEST(MovePlayer, TheEndStopsPollingTheOtherKeys) {
  auto state = StateWithPlayer(MapOf(Maze::kExitAbove), 3, 2.55);
  ScriptedKeys keys = Holding(kUp | kLeft);
  EXPECT_TRUE(MovePlayer(*state, keys));
  EXPECT_EQ(keys.Polls(vk::kUp), 1);
  EXPECT_EQ(keys.Polls(vk::kDown), 0);
  EXPECT_EQ(keys.Polls(vk::kLeft), 0);
  EXPECT_EQ(keys.Polls(vk::kRight), 0);
}

TEST(MovePlayer, HeldTurnsWrapWithinMinus26To1786) {
  auto state = InTheMiddle();
  ScriptedKeys keys = Holding(kLeft);
  std::vector<int> seen{state->Mod.Angle};
  for (int i = 0; i < 72; ++i) {
    MovePlayer(*state, keys);
    seen.push_back(state->Mod.Angle);
  }
  // 0, -26, 1760, 1734, ..., 18, -8, 1760, ...
  EXPECT_EQ(seen[0], 0);
  EXPECT_EQ(seen[1], -26);
  EXPECT_EQ(seen[2], 1760);
  EXPECT_EQ(seen[3], 1734);
  EXPECT_EQ(seen[69], 18);
  EXPECT_EQ(seen[70], -8);
  EXPECT_EQ(seen[71], 1760);

  keys = Holding(kRight);
  state->Mod.Angle = 0;
  seen = {0};
  for (int i = 0; i < 70; ++i) {
    MovePlayer(*state, keys);
    seen.push_back(state->Mod.Angle);
  }
  // 0, 26, 52, ..., 1742, 1768, 0, ...
  EXPECT_EQ(seen[1], 26);
  EXPECT_EQ(seen[2], 52);
  EXPECT_EQ(seen[67], 1742);
  EXPECT_EQ(seen[68], 1768);
  EXPECT_EQ(seen[69], 0);
  for (int a : seen) {
    EXPECT_GE(a, -26);
    EXPECT_LE(a, 1786);
  }
}

// Walks with one key held until the position stops changing.
double WalkUntilStopped(GameState& state, int key) {
  ScriptedKeys keys = Holding(key);
  for (int i = 0; i < 200; ++i) {
    const double before = state.Mod.PlayerY;
    EXPECT_FALSE(MovePlayer(state, keys));
    if (std::abs(state.Mod.PlayerY - before) < 1e-6) break;
  }
  return state.Mod.PlayerY;
}

TEST(MovePlayer, WalkingBackwardTowardSmallerYStopsHalfACellSooner) {
  // Forward toward smaller y (Angle 0): stops once y rounds to the wall row 0.
  auto facing_the_wall = InTheMiddle();
  facing_the_wall->Form.CollisionOn = true;
  const double forward = WalkUntilStopped(*facing_the_wall, kUp);
  // Backward toward smaller y (facing larger y, Angle 960).
  auto back_to_the_wall = StateWithPlayer(MapOf(Maze::kWalled), 3, 3, 960);
  back_to_the_wall->Form.CollisionOn = true;
  const double backward = WalkUntilStopped(*back_to_the_wall, kDown);
  EXPECT_NEAR(forward, 0.5, 0.1);
  EXPECT_NEAR(backward, 1.0, 0.1);
  EXPECT_NEAR(backward - forward, 0.5, 0.1);
}

TEST(MovePlayer, CollisionLeavesThePositionWhereItWas) {
  ScriptedKeys keys = Holding(kUp);
  for (int angle = -26; angle <= 1786; angle += 13) {
    auto state = StateWithPlayer(MapOf(Maze::kWalled), 5.45, 5.45, static_cast<Integer>(angle));
    state->Form.CollisionOn = true;
    for (int i = 0; i < 40; ++i) {
      ASSERT_FALSE(MovePlayer(*state, keys));
      ASSERT_GE(std::lround(state->Mod.PlayerX), 1);
      ASSERT_LE(std::lround(state->Mod.PlayerX), 5);
      ASSERT_GE(std::lround(state->Mod.PlayerY), 1);
      ASSERT_LE(std::lround(state->Mod.PlayerY), 5);
    }
  }
}

TEST(MovePlayer, AnAngleWithoutATableEntrySkipsTheStep) {
  ScriptedKeys keys = Holding(kUp | kDown);
  for (Integer angle : {Integer{-32768}, Integer{-641}, Integer{1921}, Integer{32767}}) {
    auto state = StateWithPlayer(MapOf(Maze::kWalled), 3, 3, angle);
    EXPECT_FALSE(MovePlayer(*state, keys));
    EXPECT_EQ(state->Mod.PlayerX, 3.0);
    EXPECT_EQ(state->Mod.PlayerY, 3.0);
  }
}

TEST(MovePlayer, WithoutAMapAnyStepEndsTheLevel) {
  auto state = NewState();
  ScriptedKeys keys;
  EXPECT_FALSE(MovePlayer(*state, keys));
  keys.Hold(vk::kUp);
  EXPECT_TRUE(MovePlayer(*state, keys));
}

TEST(MovePlayer, APositionTooFarForALongIsOffTheMap) {
  auto state = StateWithPlayer(MapOf(Maze::kOpenEdges), 1e300, 3);
  ScriptedKeys keys = Holding(kDown);
  EXPECT_TRUE(MovePlayer(*state, keys));
}

}  // namespace
}  // namespace mc
