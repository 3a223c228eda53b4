// The level editor's engine: a level opened and saved keeps what the game
// reads from it, the generator's mazes keep the rules and come back the same
// for the same seed, and the live view is the game's own picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/level.h"
#include "platform/sdl/sdl_picture_files.h"
#include "tests/support/game_data.h"
#include "tools/editor/editor_grid.h"
#include "tools/editor/live_view.h"
#include "tools/gen/builtin.h"
#include "tools/gen/levels.h"
#include "tools/gen/view.h"
#include "tools/levelrules/breadth_first.h"
#include "tools/levelrules/level_rules.h"
#include "tools/levelrules/walker.h"

namespace mc {
namespace {

std::string AssetPath(const std::string& relative) { return std::string(MAZECASTER_SOURCE_DIR) + "/assets/" + relative; }

Picture LoadAsset(const std::string& relative) {
  SdlPictureFiles files;
  auto picture = files.LoadPicture(AssetPath(relative));
  EXPECT_TRUE(picture) << relative;
  return picture ? *picture : Picture();
}

// What the game takes from a level picture: the map and the start.
void ExpectSameLevel(const Picture& a, const Picture& b, const std::string& name) {
  auto state_a = MakeLevelState(a);
  auto state_b = MakeLevelState(b);
  ASSERT_TRUE(state_a && state_b) << name;
  const GameState& sa = **state_a;
  const GameState& sb = **state_b;
  ASSERT_EQ(sa.Form.Map.Side(), sb.Form.Map.Side()) << name;
  for (int x = 0; x < sa.Form.Map.Side(); ++x)
    for (int y = 0; y < sa.Form.Map.Side(); ++y) ASSERT_EQ(sa.Form.Map(x, y), sb.Form.Map(x, y)) << name << " at " << x << ", " << y;
  EXPECT_EQ(sa.Mod.PlayerX, sb.Mod.PlayerX) << name;
  EXPECT_EQ(sa.Mod.PlayerY, sb.Mod.PlayerY) << name;
}

TEST(EditorGrid, EveryShippedLevelComesBackAsTheSameLevel) {
  for (int n = 1; n <= 10; ++n) {
    const Picture level = LoadAsset("Levels/" + std::to_string(n) + ".bmp");
    const auto opened = editor::OpenPicture(level);
    ASSERT_TRUE(opened) << n;
    EXPECT_TRUE(opened->notes.empty()) << n;
    // The shipped levels use only legend colours on a square: the very picture.
    EXPECT_EQ(editor::PictureOf(opened->grid), level) << n;
  }
}

// Pictures a level maker may bring, each with something the grid cannot
// keep as it is: the game's reading is kept, and the note says what went.
TEST(EditorGrid, WhatTheGridCannotKeepIsReadAsTheGameReadsIt) {
  struct Case {
    const char* name;
    Picture picture;
    const char* note;  // a word of the note expected
  };
  Picture stray = test::LevelPictureOf({"#####", "#E..#", "#...#", "#.S.#", "#####"});
  stray.At(2, 2) = MakePixel(10, 20, 30);
  Picture taller = test::LevelPictureOf({"#####", "#E..#", "#...#", "#.S.#", "#####", "SSSSS"});
  Picture shorter = test::LevelPictureOf({"#####", "#E..#", "#...#", "#.S.#"});
  Picture two_starts = test::LevelPictureOf({"#####", "#ES.#", "#...#", "#.S.#", "#####"});
  const Case cases[] = {
      {"a colour outside the legend", stray, "(10, 20, 30)"},
      {"rows below the square", taller, "only the top 5 rows"},
      {"rows missing", shorter, "undefined"},
      {"two starts", two_starts, "one of 2 starts"},
  };
  for (const Case& c : cases) {
    const auto opened = editor::OpenPicture(c.picture);
    ASSERT_TRUE(opened) << c.name;
    ASSERT_FALSE(opened->notes.empty()) << c.name;
    bool found = false;
    for (const std::string& note : opened->notes) found |= note.find(c.note) != std::string::npos;
    EXPECT_TRUE(found) << c.name << ": " << opened->notes.front();
    ExpectSameLevel(editor::PictureOf(opened->grid), c.picture, c.name);
  }
}

TEST(EditorGrid, APictureTheGameRefusesIsNotOpened) {
  for (const int width : {0, kMaxLevelSide + 1, kMaxLevelSide + 2}) {
    const auto opened = editor::OpenPicture(Picture(width, std::max(width, 1)));
    ASSERT_FALSE(opened) << width;
    EXPECT_NE(opened.error().find(std::to_string(width) + " pixels wide"), std::string::npos) << opened.error();
  }
}

TEST(EditorGrid, FindingsAreJsonWithTheirCells) {
  const auto opened = editor::OpenPicture(test::LevelPictureOf({"#####", "#...#", "#.S.#", "#...#", "#.###"}));
  ASSERT_TRUE(opened);
  const std::string json = editor::FindingsJson(levels::CheckLevel(editor::PictureOf(opened->grid)));
  EXPECT_NE(json.find("\"severity\":\"error\",\"rule\":\"exit\",\"x\":-1,\"y\":-1"), std::string::npos) << json;
  EXPECT_NE(json.find("\"rule\":\"border\",\"x\":1,\"y\":4"), std::string::npos) << json;
  EXPECT_EQ(editor::JsonString("a \"b\"\\\n\x01"), "\"a \\\"b\\\"\\\\\\n\\u0001\"");
}

TEST(EditorMaze, TheSameSeedGivesTheSameMazeAndItKeepsTheRules) {
  // The smallest, sides between the 3n + 1 of the junctions, and a large one.
  for (const int side : {gen::kSmallestMaze, 8, 9, 33, 49}) {
    gen::LevelStats stats;
    const auto maze = gen::MakeMaze(side, 42, &stats);
    ASSERT_TRUE(maze) << side << ": " << maze.error();
    EXPECT_EQ(maze->width, side);
    EXPECT_EQ(maze->height, side);
    const auto again = gen::MakeMaze(side, 42);
    ASSERT_TRUE(again);
    EXPECT_EQ(*maze, *again) << side;
    const levels::LevelReport report = levels::CheckLevel(*maze);
    EXPECT_TRUE(report.Ok()) << side << ": " << levels::Describe(report).front();
    EXPECT_EQ(report.Count(levels::Rule::kWallColours), 0) << side;
    EXPECT_TRUE(levels::WalkToExit(*maze).reached_exit) << side;
    // The exit far from the start: at least half as far as the farthest
    // cell the start can walk to.
    const auto walk = levels::WalkFrom(side, report.start_x, report.start_y, [&](int x, int y) {
      return CellCodeOfColor(ToColorRef(maze->At(x, y))).value_or(cell::kOpen);
    });
    const int farthest = *std::max_element(walk.distance.begin(), walk.distance.end());
    EXPECT_GE(report.route_cells * 2, farthest) << side;
  }
  EXPECT_NE(*gen::MakeMaze(33, 1), *gen::MakeMaze(33, 2));
}

TEST(EditorMaze, ASizeOutsideTheRangeIsRefused) {
  for (const int side : {gen::kSmallestMaze - 1, 0, -3, gen::kLargestMaze + 1}) {
    const auto maze = gen::MakeMaze(side, 1);
    ASSERT_FALSE(maze) << side;
    EXPECT_NE(maze.error().find(std::to_string(side)), std::string::npos) << maze.error();
  }
}

TEST(EditorLiveView, IsTheGamesFirstViewFromThatPose) {
  std::array<Picture, 8> real;
  for (int n = 1; n <= 8; ++n) real[static_cast<std::size_t>(n - 1)] = LoadAsset("Real/" + std::to_string(n) + ".bmp");
  editor::LiveView view(gen::ViewBackground());
  view.SetWalls(editor::TextureSet::kReal, real);
  const Picture level = LoadAsset("Levels/3.bmp");
  const auto opened = editor::OpenPicture(level);
  ASSERT_TRUE(opened);
  // The start, cells along a corridor facing each way, and one inside a wall.
  const gen::Pose poses[] = {{0, 0, 0}, {5, 5, 480}, {5, 5, 960}, {8, 2, 1440}, {0, 0, 100}};
  const auto start = levels::CheckLevel(level);
  for (gen::Pose pose : poses) {
    if (pose.x == 0) pose.x = start.start_x, pose.y = start.start_y;
    const auto expected = gen::RenderView(level, real, &pose);
    ASSERT_TRUE(expected);
    // Twice: the second from the level kept since the first.
    for (int round = 0; round < 2; ++round)
      EXPECT_EQ(view.Render(opened->grid, {pose.x, pose.y, pose.angle}, editor::TextureSet::kReal), *expected)
          << pose.x << ", " << pose.y << " facing " << pose.angle;
  }
}

}  // namespace
}  // namespace mc
