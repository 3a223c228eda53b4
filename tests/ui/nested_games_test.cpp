// Games started from inside a running game or the title loop's pass, and
// the title loop's count of pump calls.

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/game_flow.h"

namespace mc {
namespace {

using test::GameFlow;
using test::kTitlePass;

TEST_F(GameFlow, StartDuringPlayNestsWholeGames) {
  struct Case { int depth; int inner_answer; std::vector<std::string> titles; bool closed; };
  const Case cases[] = {
      // One nested game answered Yes: the outer game's next step ends it on the nested exit.
      {1, mb::kYes, {"Level Complete", "Level Complete", "Thanks 4 Playing!"}, true},
      // Two levels of nesting.
      {2, mb::kYes, {"Level Complete", "Level Complete", "Level Complete", "Thanks 4 Playing!"}, true},
      // A nested No closes the window: every loop ends, nothing more is asked.
      {1, mb::kNo, {"Level Complete", "Thanks 4 Playing!"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "depth " << c.depth << " answer " << c.inner_answer);
    test::ScriptedGame g;
    test::InstallGameData(g.files, "/game");
    g.pump.PostAt(1, [&] { g.window.PressKey(vk::kS); });
    g.form->Form_Load();
    // Each game, a few frames in, shows the options and starts a game on level 2.
    int started = 0;
    std::function<void()> nest = [&] {
      if (started++ >= c.depth) return;
      g.window.PressKey(vk::kS);
      g.Click(g.form->LevelO[2]);
      g.pump.Post(nest);
      g.Click(g.form->cmdStart);
    };
    g.pump.Post(nest);
    for (int i = 0; i < c.depth; ++i) g.boxes.Answer(c.inner_answer);
    g.boxes.Answer(mb::kNo);
    g.keys.Hold(vk::kUp);
    const long calls_before_frames = g.pump.Calls();
    g.Click(g.form->cmdStart);
    std::vector<std::string> titles;
    for (const ShownMessage& m : g.boxes.Shown()) titles.push_back(m.title);
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(g.window.IsClosed(), c.closed);
    EXPECT_NE(g.boxes.Shown()[0].text.find("level 2."), std::string::npos);
    // Frames stopped with the close: one pump a frame, no more.
    EXPECT_LT(g.pump.Calls() - calls_before_frames, 100);
    const std::size_t captions = g.window.Captions().size();
    g.pump.DoEvents();
    EXPECT_EQ(g.window.Captions().size(), captions);
  }
}

// On a display faster than the frames, the outer game's drawing between
// frames stops when a game starts inside it: its poses belong to the level
// the inner game has just replaced. The inner game draws between its own
// frames from its first one on.
TEST_F(GameFlow, AGameStartedInsideAnotherDrawsBetweenFramesOnlyFromItsOwnFirstFrame) {
  game.window.SetRefreshShare(0.4);
  StartUp();
  int starts = 0;
  long inner_first_call = -1;
  // The outer game turns on the spot; the inner one walks to its exit.
  form().SetStartListener([&] {
    if (++starts != 2) return;
    inner_first_call = game.pump.Calls() + 1;
    game.keys.Release(vk::kLeft);
    game.keys.Hold(vk::kUp);
  });
  std::vector<bool> drawn;  // at the outer game's frames, then at the inner game's first pump calls
  game.pump.EachCall([&](long call) {
    if (starts == 1 || (inner_first_call > 0 && call <= inner_first_call + 1))
      drawn.push_back(game.window.RefreshBetweenFrames(0.5));
  });
  game.pump.PostAt(game.pump.Calls() + 4, [&] {
    game.window.PressKey(vk::kS);
    game.Click(form().cmdStart);
  });
  game.boxes.Answer(mb::kNo);
  game.keys.Hold(vk::kLeft);
  game.Click(form().cmdStart);
  ASSERT_EQ(starts, 2);
  ASSERT_GE(drawn.size(), 4u);
  // The outer game drew between its frames once it had one.
  EXPECT_TRUE(drawn[drawn.size() - 3]);
  // The inner game's first pump call, before its first frame: nothing;
  // its next, after that frame: its own drawing.
  EXPECT_FALSE(drawn[drawn.size() - 2]);
  EXPECT_TRUE(drawn.back());
}

TEST_F(GameFlow, StartDuringTheTitlePassRunsTheGameInsideIt) {
  game.pump.PostAt(100, [&] { game.window.PressKey(vk::kS); });
  game.pump.PostAt(200, [&] {
    game.keys.Hold(vk::kUp);
    game.Click(form().cmdStart);
  });
  game.boxes.Answer(mb::kYes);
  long calls_in_game = 0;
  game.boxes.OnShow([&](const ShownMessage& m) {
    if (m.title == "Level Complete") calls_in_game = game.pump.Calls() - 200;
  });
  form().Form_Load();
  // The pass carries on from the texture loop's count (9), not from 200.
  EXPECT_EQ(game.pump.Calls(), 200 + calls_in_game + (10000 - 9) + 10000);
}

// A pump that sleeps on events stands for many idle calls at once; the
// title loop must count them as it counts calls made one by one.
TEST_F(GameFlow, TheTitleLoopCountsIdleRunsAsSingleCalls) {
  struct Case { const char* what; long s_at; long start_at; long expected_calls; };
  const Case cases[] = {
      {"S in the first half", 5000, 0, kTitlePass},
      {"S in the second half", 15000, 0, kTitlePass},
      {"S in the second pass", kTitlePass + 3, 0, 2 * kTitlePass},
      // A game started inside the pass leaves LoopIndex at 9, as above.
      {"a game inside the pass", 100, 200, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    long calls[2] = {0, 0};
    std::vector<std::string> printed[2];
    for (const bool skip : {false, true}) {
      test::ScriptedGame g;
      test::InstallGameData(g.files, "/game");
      g.pump.SkipIdleCalls(skip);
      g.pump.PostAt(c.s_at, [&] { g.window.PressKey(vk::kS); });
      if (c.start_at) {
        g.pump.PostAt(c.start_at, [&] {
          g.keys.Hold(vk::kUp);
          g.Click(g.form->cmdStart);
        });
        g.boxes.Answer(mb::kYes);
      }
      g.pump.PostAt(12000, [&, skip] { printed[skip] = g.window.Printed(); });
      g.form->Form_Load();
      calls[skip] = g.pump.Calls();
    }
    EXPECT_EQ(calls[true], calls[false]);
    EXPECT_EQ(printed[true], printed[false]);
    if (c.expected_calls > 0) {
      EXPECT_EQ(calls[true], c.expected_calls);
    }
  }
}

// Each game, on its first frame, shows the options and starts another
// inside itself; past the limit a box refuses, and the games go on.
TEST_F(GameFlow, GamesInsideGamesStopAtTheLimitWithABox) {
  StartUp();
  int tries = 0;
  bool options_under_the_box = false;
  game.boxes.OnShow([&](const ShownMessage& m) {
    if (m.style == mb::kStop) options_under_the_box = form().Controls().IsShown(form().cmdStart);
  });
  std::function<void()> nest = [&] {
    game.window.PressKey(vk::kS);
    if (++tries < kMaxNestedGames) {
      game.pump.Post(nest);
    } else {
      game.pump.Post([&] { game.window.PressKey(vk::kEscape); });
    }
    game.Click(form().cmdStart);
  };
  game.pump.Post(nest);
  game.Click(form().cmdStart);
  EXPECT_EQ(game.files.Loads("/game/Levels/1.bmp"), kMaxNestedGames);
  ASSERT_EQ(game.boxes.Shown().size(), 5u);  // start-up's and the restore's reports, Esc's two
  EXPECT_EQ(game.boxes.Shown()[1].text,
            "The game cannot start another game here: 32 games are already running, each inside the one before. "
            "Finish this one (walk to its exit) and start the next from there.");
  EXPECT_EQ(game.boxes.Shown()[1].style, mb::kStop);
  EXPECT_TRUE(options_under_the_box);
  EXPECT_EQ(game.boxes.Shown()[2].title, "Thanks 4 Playing!");  // Esc, in the innermost game
  EXPECT_TRUE(form().Ending());
}

}  // namespace
}  // namespace mc
