// The committed demos of the ten levels: each replays headless through the
// whole game to "Level Complete" at its recorded frame, pose and view, and
// is exactly what the solver writes for today's levels, so a changed level
// shows here until its demo is made again (scripts/demos).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "core/movement.h"
#include "tools/demos/headless_game.h"
#include "tools/levelrules/walker.h"
#include "ui/map_view.h"
#include "tools/demos/walk_demo.h"
#include "ui/demo/demo_recorder.h"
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
  const ReplayResult replay = RunSession(game, Session{SessionKind::kTimeDemo, demo.string(), {}}).replay;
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

// The map's arrow tells the truth: on every frame of each shipped demo's
// walk, its tip lies in the cell the walk tests for walls and the exit.
// The game is played as the solver plays it for the demo, which the test
// above holds to be the shipped demo, frame for frame.
TEST_P(ShippedDemo, TheMapArrowIsInTheCellTheWalkTests) {
  const int level = GetParam();
  auto picture = SdlPictureFiles().LoadPicture((kAssets / "Levels" / (std::to_string(level) + ".bmp")).string());
  ASSERT_TRUE(picture);
  const levels::WalkResult walk = levels::WalkToExit(*picture);
  ASSERT_TRUE(walk.reached_exit);
  HeadlessGame game(kAssets.string());
  auto pictures = LoadBuiltinPictures(game);
  ASSERT_TRUE(pictures) << pictures.error();
  GForm form(game.Services(), std::move(*pictures));
  constexpr int kCell = 10;  // pixels: any size keeps the cells where they are
  long checked = 0;
  Integer last_frame = -1;
  game.pump.EachCall([&](long) {
    const GameState& state = form.State();
    const Integer frame = state.Form.FrameCount;
    if (frame > 0 && frame != last_frame && state.Form.Map.Side() > 0) {
      last_frame = frame;
      const int side = state.Form.Map.Side();
      const MapPoint tip = MapPointOf(state.Mod.PlayerX, state.Mod.PlayerY, side, kCell, 0, 0);
      const long column = side - 1 - static_cast<long>(std::floor(tip.x / kCell));
      const long row = static_cast<long>(std::floor(tip.y / kCell));
      // A position exactly half way between two cells rounds to the even
      // one, and its tip lies on their common edge: either cell is true.
      const auto on_edge = [](double v) { return std::abs(v - std::floor(v) - 0.5) < 1e-12; };
      if (!on_edge(state.Mod.PlayerX) && !on_edge(state.Mod.PlayerY)) {
        EXPECT_EQ(column, CellIndexOf(state.Mod.PlayerX)) << "level " << level << ", frame " << frame;
        EXPECT_EQ(row, CellIndexOf(state.Mod.PlayerY)) << "level " << level << ", frame " << frame;
      }
      ++checked;
    }
    game.keys.ReleaseAll();
    const auto index = static_cast<std::size_t>(std::max<int>(0, frame));
    if (index < walk.keys.size()) game.keys.Hold(walk.keys[index]);
  });
  game.pump.SkipIdleCalls(true);
  game.pump.PostAt(1, [&] { game.window.PressKey(vk::kS); });
  game.boxes.Answer(mb::kNo);
  const auto click = [&](int id) {
    const Rect r = form.Controls().WindowRect(id);
    game.window.ClickAt(r.x + r.w / 2, r.y + r.h / 2);
  };
  form.Form_Load();
  game.pump.Post([&] {
    click(form.LevelO[static_cast<std::size_t>(level)]);
    click(form.CollisionO);
    click(form.cmdStart);
  });
  while (!form.Ending()) game.services.pump.WaitEvents();
  EXPECT_GE(checked, static_cast<long>(walk.keys.size()) - 1) << "frames of the walk checked";
}

// A watcher's own choices never reach a replay: the level-1 demo, made by
// a player who chose neither, replays to its recorded view with both on.
TEST(DemoChoices, TheLevel1DemoReplaysAlikeWithTheWatchersChoicesOn) {
  const Session replay{SessionKind::kTimeDemo, (kAssets / "Demos" / "1.demo").string(), {}};
  HeadlessGame plain(kAssets.string()), chosen(kAssets.string());
  const ReplayResult as_made = RunSession(plain, replay).replay;
  const ReplayResult with_choices = RunSession(chosen, replay, PlayerChoices{true, true}).replay;
  ASSERT_EQ(with_choices.status, 0) << with_choices.error;
  EXPECT_EQ(with_choices.view_crc, as_made.view_crc);
  EXPECT_EQ(with_choices.frames, as_made.frames);
}

// Level 1 played with collision on, turned a little by the mouse and
// walked into its walls: the player's choices and the pose at the end.
struct ChosenWalk {
  double x = 0, y = 0;
  Integer angle = 0;
};
ChosenWalk RecordChosenWalk(const PlayerChoices& choices, const std::filesystem::path& demo) {
  HeadlessGame game(kAssets.string());
  auto pictures = LoadBuiltinPictures(game);
  EXPECT_TRUE(pictures) << pictures.error();
  auto writer = DemoWriter::Open(demo.string());
  EXPECT_TRUE(writer) << writer.error();
  DemoRecorder recorder(game.Services(), std::move(*writer));
  GForm form(recorder.Services(), std::move(*pictures));
  form.State().Choices = choices;
  recorder.Attach(form);
  ChosenWalk end;
  game.pump.EachCall([&](long) {
    const Integer frame = form.State().Form.FrameCount;
    if (frame == 2) game.keys.MovePointer(75);
    if (frame == 120) {
      const KORVAN_MOD& mod = form.State().Mod;
      end = {mod.PlayerX, mod.PlayerY, mod.Angle};
      game.window.PressKey(vk::kEscape);
    }
  });
  game.pump.SkipIdleCalls(true);
  game.pump.PostAt(1, [&] { game.window.PressKey(vk::kS); });
  game.keys.Hold(vk::kUp);
  const auto click = [&](int id) {
    const Rect r = form.Controls().WindowRect(id);
    game.window.ClickAt(r.x + r.w / 2, r.y + r.h / 2);
  };
  form.Form_Load();
  game.pump.Post([&] {
    click(form.CollisionO);
    click(form.cmdStart);
  });
  while (!form.Ending()) recorder.Services().pump.WaitEvents();
  recorder.Finish();
  return end;
}

// A session with both choices replays to its recorded poses and view
// whatever the watcher chose, and sliding did change the walk.
TEST(DemoChoices, ASessionWithSlidingAndMouseTurningReplaysWhateverTheWatcherChose) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("mazecaster-choices-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const ChosenWalk slid = RecordChosenWalk(PlayerChoices{true, true}, folder / "both.demo");
  const ChosenWalk stopped = RecordChosenWalk(PlayerChoices{true, false}, folder / "turning.demo");
  EXPECT_EQ(slid.angle, 37);
  EXPECT_FALSE(slid.x == stopped.x && slid.y == stopped.y) << "the walk never slid along a wall";
  for (const PlayerChoices watcher : {PlayerChoices{}, PlayerChoices{false, true}, PlayerChoices{true, true}}) {
    SCOPED_TRACE(testing::Message() << "watcher " << watcher.mouse_turning << watcher.wall_sliding);
    HeadlessGame game(kAssets.string());
    const ReplayResult replay =
        RunSession(game, Session{SessionKind::kTimeDemo, (folder / "both.demo").string(), {}}, watcher).replay;
    EXPECT_EQ(replay.status, 0) << replay.error;
    EXPECT_EQ(replay.box_titles, (std::vector<std::string>{"Thanks 4 Playing!", "Reverting to original screen res"}));
  }
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedDemo, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param); });

}  // namespace
}  // namespace mc::demo
