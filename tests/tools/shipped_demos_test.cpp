// The committed demos of the ten levels: each replays headless through the
// whole game to "Level Complete" at its recorded frame, pose and view, and
// is exactly what the solver writes for today's levels, so a changed level
// shows here until its demo is made again (scripts/demos).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "tools/demos/headless_game.h"
#include "tools/demos/walk_demo.h"
#include "ui/demo/run_demo.h"
#include "ui/session.h"

namespace mc::demo {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(MAZECASTER_SOURCE_DIR) / "assets";

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ShippedDemo : public ::testing::TestWithParam<int> {};

TEST_P(ShippedDemo, ReplaysToLevelCompleteAndIsWhatTheSolverWritesToday) {
  const int level = GetParam();
  const std::filesystem::path demo = kAssets / "Demos" / (std::to_string(level) + ".demo");
  HeadlessGame game(kAssets.string());
  // The replay checks the frame, pose and view CRC recorded before each
  // box; it ends with status 0 only if all of them and the end agree.
  const ReplayResult replay = RunSession(game, Session{SessionKind::kTimeDemo, demo.string()}).replay;
  EXPECT_EQ(replay.status, 0) << replay.error;
  EXPECT_EQ(replay.box_titles, (std::vector<std::string>{"Level Complete", "Thanks 4 Playing!"}));
  EXPECT_GT(replay.frames, 100);

  const std::filesystem::path again = std::filesystem::temp_directory_path() /
                                      ("mazecaster-demo-" + std::to_string(::getpid()) + "-" + std::to_string(level));
  auto solved = RecordWalkDemo(kAssets.string(), level, again.string());
  ASSERT_TRUE(solved) << solved.error();
  const bool same = ReadAll(again) == ReadAll(demo);
  std::filesystem::remove(again);
  EXPECT_TRUE(same) << demo << " is not what the solver writes for today's level; run scripts/demos";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedDemo, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param); });

}  // namespace
}  // namespace mc::demo
