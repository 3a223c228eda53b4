#include "core/pose.h"

#include <gtest/gtest.h>

#include "core/render.h"

#include "tests/support/test_maps.h"

namespace mc {
namespace {

struct BetweenCase {
  const char* name;
  Pose from, to;
  double fraction;
  Pose expected;
};

TEST(PoseBetween, WalksStraightAndTurnsTheShorterWay) {
  const BetweenCase cases[] = {
      {"the last frame's pose at 0", {2.0, 3.0, 100}, {2.1, 3.0, 126}, 0.0, {2.0, 3.0, 100}},
      {"this frame's pose at 1", {2.0, 3.0, 100}, {2.1, 3.0, 126}, 1.0, {2.1, 3.0, 126}},
      {"a fraction past either end stays at it", {2.0, 3.0, 100}, {2.1, 3.0, 126}, 1.5, {2.1, 3.0, 126}},
      {"half a step", {2.0, 3.0, 0}, {2.0, 2.9, 0}, 0.5, {2.0, 2.95, 0}},
      {"half a turn right", {2.0, 3.0, 0}, {2.0, 3.0, 26}, 0.5, {2.0, 3.0, 13}},
      {"a turn rounds to whole units", {2.0, 3.0, 0}, {2.0, 3.0, 26}, 0.1, {2.0, 3.0, 3}},
      // Turning left from -26 wraps to 1760, 134 units on: not a spin the
      // other way round through 1786 units.
      {"left over the wrap point", {2.0, 3.0, -26}, {2.0, 3.0, 1760}, 0.5, {2.0, 3.0, -93}},
      {"right over the wrap point", {2.0, 3.0, 1786}, {2.0, 3.0, 0}, 0.5, {2.0, 3.0, 1853}},
  };
  for (const BetweenCase& c : cases) {
    const Pose got = PoseBetween(c.from, c.to, c.fraction);
    EXPECT_DOUBLE_EQ(got.x, c.expected.x) << c.name;
    EXPECT_DOUBLE_EQ(got.y, c.expected.y) << c.name;
    EXPECT_EQ(got.angle, c.expected.angle) << c.name;
  }
}

Surface ViewSurface() {
  Surface view(640, 480);
  view.SetPicture(Picture(320, 240, 0x123456), false);
  return view;
}

// The view from a pose between frames is the very picture a frame standing
// there would draw, over the angles the wrap point makes and none of the
// game's own state moves.
TEST(DrawViewFromPose, DrawsEachPoseAsAFrameWouldAndLeavesTheGameWhereItWas) {
  const WallPictures walls = test::NumberedWalls();
  CellMap map = test::BorderedMap(9, 2);
  map(4, 2) = 5;
  map(6, 5) = 8;
  auto state = test::StateWithPlayer(map, 3.5, 4.5, 26);
  const Pose own = PoseOf(state->Mod);
  const Pose poses[] = {{3.5, 4.5, 26}, {3.55, 4.47, 13}, {2.2, 6.1, -93}, {5.0, 3.3, 1853}, {20.0, 20.0, 0}};
  for (const Pose& pose : poses) {
    Surface between = ViewSurface();
    between.Clear();
    DrawView(state->Form.Map, state->Mod, pose, walls, between);
    EXPECT_EQ(PoseOf(state->Mod), own);

    auto standing = test::StateWithPlayer(map, pose.x, pose.y, static_cast<Integer>(pose.angle));
    Surface frame = ViewSurface();
    frame.Clear();
    DrawView(*standing, walls, frame);
    EXPECT_EQ(between.CurrentImage(), frame.CurrentImage()) << pose.x << ", " << pose.y << " at " << pose.angle;
  }
}

}  // namespace
}  // namespace mc
