// The game from start-up to the end, on the scripted backends: the title
// loop, the options screen, games (nested ones too), the key commands and
// every way out.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "tests/support/game_data.h"
#include "tests/support/scripted_game.h"
#include "ui/run_game.h"

namespace mc {
namespace {

constexpr long kTitlePass = 20000;  // pump calls in one pass of the title loop
const std::string kQuestionLevel1 =
    "Well done, you have completed level 1. Do want to play again? Click 'Yes' to pick another level and play "
    "again, or click 'No' to exit the game.";

class GameFlow : public ::testing::Test {
 protected:
  GameFlow() {
    test::InstallGameData(game.files, "/game");
    game.modes.desktop_width = 800;
    game.modes.modes = {{640, 480, 16, 60}, {800, 600, 16, 60}};
  }

  GForm& form() { return game.Form(); }

  // Start-up with S pressed at the first pump: returns with the options shown.
  void StartUp() {
    game.pump.PostAt(1, [this] { game.window.PressKey(vk::kS); });
    form().Form_Load();
  }

  // Clicks Start with Up held: the level ends a few frames later.
  void PlayToTheExit() {
    game.keys.Hold(vk::kUp);
    game.Click(form().cmdStart);
  }

  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const ShownMessage& m : game.boxes.Shown()) titles.push_back(m.title);
    return titles;
  }

  test::ScriptedGame game;
};

TEST_F(GameFlow, StartUpSwitchesTheDisplayShowsTheWindowAndBlinksThePrompt) {
  std::vector<std::string> printed_at_5000, printed_at_15000;
  game.pump.PostAt(5000, [&] { printed_at_5000 = game.window.Printed(); });
  game.pump.PostAt(15000, [&] { printed_at_15000 = game.window.Printed(); });
  game.pump.PostAt(kTitlePass + 1, [&] { game.window.PressKey(vk::kS); });
  form().Form_Load();

  ASSERT_EQ(game.modes.changes.size(), 1u);
  EXPECT_EQ(game.modes.changes[0], (DisplayMode{640, 480, 16, 60}));
  EXPECT_EQ(game.boxes.Shown()[0].text, "The display settings change was successful");
  EXPECT_TRUE(game.window.Visible());
  EXPECT_EQ(game.window.Width(), 640 * 15);
  EXPECT_EQ(game.window.Height(), 480 * 15);
  EXPECT_EQ(form().PB.Width(), 640);
  EXPECT_EQ(form().State().Form.LevelNo, 1);
  EXPECT_EQ(form().State().Mod.HeightTable(37), 112);
  EXPECT_TRUE(printed_at_5000.empty());
  EXPECT_EQ(printed_at_15000, (std::vector<std::string>{" ", "Press 'S' to begin"}));
  EXPECT_EQ(game.pump.Calls(), 2 * kTitlePass);  // S in the second pass ends it
}

TEST_F(GameFlow, STheOptionsEndTheTitleLoopAtTheEndOfItsPassWithNoPromptOverThem) {
  struct Case { long s_at; };
  const Case cases[] = {{5000}, {15000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s_at);
    test::ScriptedGame g;
    std::vector<std::string> printed_after;
    g.pump.PostAt(c.s_at, [&] { g.window.PressKey(vk::kS); });
    g.pump.PostAt(16000, [&] { printed_after = g.window.Printed(); });
    g.form->Form_Load();
    EXPECT_EQ(g.pump.Calls(), kTitlePass);
    EXPECT_TRUE(g.form->State().Form.OptionsShown);
    EXPECT_TRUE(g.window.Background().Empty());  // the title picture is gone
    EXPECT_TRUE(printed_after.empty());
    EXPECT_TRUE(g.window.Printed().empty());  // the pass's clear took it away
  }
}

TEST_F(GameFlow, SWhileTheOptionsShowOnlyClearsTheWindow) {
  StartUp();
  game.Click(form().LevelO[6]);
  const int clears = game.window.Clears();
  game.window.PressKey(vk::kS);
  EXPECT_EQ(game.window.Clears(), clears + 1);
  EXPECT_TRUE(form().Controls()[form().LevelO[6]].value);
  EXPECT_TRUE(form().Controls().IsShown(form().cmdStart));
}

TEST_F(GameFlow, AGameEndsWithTheQuestionAndNoClosesTheWindow) {
  StartUp();
  std::vector<std::string> captions_before_question;
  int presents_before_question = 0;
  game.boxes.OnShow([&](const ShownMessage&) {
    captions_before_question = game.window.Captions();
    presents_before_question = game.window.Presents();
  });
  PlayToTheExit();

  // Start-up's report of the switch, the question, the farewell, and the
  // restore's report when the window closed.
  ASSERT_EQ(Titles(), (std::vector<std::string>{"", "Level Complete", "Thanks 4 Playing!", ""}));
  const ShownMessage& question = game.boxes.Shown()[1];
  EXPECT_EQ(question.text, kQuestionLevel1);
  EXPECT_EQ(question.style, 36);
  EXPECT_EQ(game.boxes.Shown()[2].style, 64);
  EXPECT_NE(game.boxes.Shown()[2].text.find("Mazecaster"), std::string::npos);
  // Captions count frames from 1: the design title, then "1", "2", ...
  ASSERT_GE(captions_before_question.size(), 3u);
  EXPECT_EQ(captions_before_question[1], "1");
  EXPECT_EQ(captions_before_question[2], "2");
  // Every frame is presented but the one whose step reached the exit: the
  // question stands over the view before that step.
  EXPECT_EQ(presents_before_question, static_cast<int>(captions_before_question.size()) - 2);
  EXPECT_TRUE(game.window.IsClosed());
  EXPECT_TRUE(form().Ending());
  // Closing the window restored the 800-wide desktop.
  EXPECT_EQ(game.modes.changes.back(), (DisplayMode{800, 600, 16, 60}));
}

// A frame whose window shows nothing but the view lets the window hand the
// screen only the view; once S shows the options over the running game,
// every frame is the whole window with its controls.
TEST_F(GameFlow, FramesHandOverTheViewAloneUntilTheOptionsShowOverIt) {
  for (const bool options_midway : {false, true}) {
    SCOPED_TRACE(options_midway ? "S pressed two frames in" : "played straight to the exit");
    test::ScriptedGame g;
    test::InstallGameData(g.files, "/game");
    g.pump.PostAt(1, [&] { g.window.PressKey(vk::kS); });
    g.form->Form_Load();
    int presents = 0, view_presents = 0;
    g.boxes.OnShow([&](const ShownMessage&) {
      presents = g.window.Presents();
      view_presents = g.window.ViewPresents();
    });
    if (options_midway) g.pump.PostAt(g.pump.Calls() + 3, [&] { g.window.PressKey(vk::kS); });
    g.keys.Hold(vk::kUp);
    g.Click(g.form->cmdStart);
    ASSERT_GT(presents, 2);
    EXPECT_EQ(view_presents, options_midway ? 2 : presents);
  }
}

// M shows the map over the window during play and hides it again; the
// view picture, and so the screenshot, never has it. It goes on its own
// when the options show or the level ends, and M does nothing elsewhere.
TEST_F(GameFlow, MShowsAMapOverTheWindowThatNoScreenshotHolds) {
  StartUp();
  game.window.PressKey(vk::kM);
  EXPECT_FALSE(form().Extras().MapShown()) << "no map before a game";
  struct Seen {
    bool map_shown = false;
    bool window_shows_more = false;
    int view_presents_while_shown = -1;
  } at_frame3, at_frame5;
  Picture shot_without, shot_with;
  game.pump.EachCall([&](long) {
    switch (form().State().Form.FrameCount) {
      case 2:
        if (shot_without.Empty()) {
          game.window.PressKey(vk::kC);
          shot_without = game.files.Files().at("/game/Pic.bmp");
          game.window.PressKey(vk::kM);
        }
        break;
      case 3:
        if (shot_with.Empty()) {
          game.window.PressKey(vk::kC);
          shot_with = game.files.Files().at("/game/Pic.bmp");
          at_frame3 = {form().Extras().MapShown(), !(game.window.Composite().CurrentImage() ==
                                                     game.window.DrawingSurface().CurrentImage()),
                       game.window.ViewPresents()};
        }
        break;
      case 5:
        if (at_frame5.view_presents_while_shown < 0) {
          at_frame5 = {form().Extras().MapShown(), false, game.window.ViewPresents()};
          game.keys.Hold(vk::kUp);  // on to the exit
        }
        break;
      default:
        break;
    }
  });
  bool map_at_question = true;
  game.boxes.OnShow([&](const ShownMessage&) { map_at_question = form().Extras().MapShown(); });
  game.Click(form().cmdStart);

  EXPECT_TRUE(at_frame3.map_shown);
  EXPECT_TRUE(at_frame3.window_shows_more) << "the map is painted over the window";
  EXPECT_EQ(shot_with, shot_without) << "the screenshot never holds the map";
  EXPECT_TRUE(at_frame5.map_shown);
  EXPECT_EQ(at_frame5.view_presents_while_shown, at_frame3.view_presents_while_shown)
      << "with the map over it, the window is presented whole";
  EXPECT_FALSE(map_at_question) << "the level's end closes the map";
}

TEST_F(GameFlow, TheMapClosesWithMAndWhenTheOptionsShow) {
  StartUp();
  std::vector<bool> shown;
  game.pump.EachCall([&](long) {
    if (form().State().Form.FrameCount != 2 || !shown.empty()) return;
    for (const int key : {vk::kM, vk::kM, vk::kM, vk::kS, vk::kM}) {
      game.window.PressKey(key);
      shown.push_back(form().Extras().MapShown());
    }
    game.keys.Hold(vk::kUp);
  });
  game.Click(form().cmdStart);
  // M, M again, M, then S: the options take the screen, and M over them does nothing.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, false}));
}

TEST_F(GameFlow, YesReturnsToTheOptionsAndTheNextGameCarriesOn) {
  StartUp();
  game.boxes.Answer(mb::kYes);
  game.Click(form().LevelO[3]);
  game.Click(form().CollisionO);  // on for this game...
  PlayToTheExit();
  EXPECT_FALSE(game.window.IsClosed());
  EXPECT_TRUE(form().Controls().IsShown(form().cmdStart));
  EXPECT_TRUE(form().State().Form.CollisionOn);
  const Integer frames = form().State().Form.FrameCount;

  game.Click(form().CollisionO);  // ...and stays on once the box is cleared
  std::string first_caption;
  game.pump.Post([&] { first_caption = game.window.Caption(); });
  PlayToTheExit();
  EXPECT_EQ(first_caption, std::to_string(frames));  // the caption is set after the pump
  EXPECT_TRUE(form().State().Form.CollisionOn);
  EXPECT_EQ(game.files.Loads("/game/Levels/3.bmp"), 2);  // the level choice stands
  EXPECT_NE(game.boxes.Shown()[Titles().size() - 3].text.find("level 3."), std::string::npos);
  EXPECT_GT(form().State().Form.FrameCount, frames);
}

TEST_F(GameFlow, TheFrameCounterStopsAtTheLargestInteger) {
  StartUp();
  form().State().Form.FrameCount = 32765;
  PlayToTheExit();
  const std::vector<std::string>& captions = game.window.Captions();
  ASSERT_GE(captions.size(), 5u);
  EXPECT_EQ(captions[1], "32766");
  for (std::size_t i = 2; i < captions.size(); ++i) EXPECT_EQ(captions[i], "32767") << i;
  EXPECT_EQ(form().State().Form.FrameCount, 32767);
}

TEST_F(GameFlow, TheQuestionNamesLevel10WithoutSpaces) {
  StartUp();
  game.Click(form().LevelO[10]);
  PlayToTheExit();
  EXPECT_EQ(game.boxes.Shown()[1].text,
            "Well done, you have completed level 10. Do want to play again? Click 'Yes' to pick another level and "
            "play again, or click 'No' to exit the game.");
}

TEST_F(GameFlow, TheQuestionShowsOverTheFrameBeforeTheExitStep) {
  StartUp();
  Surface last_pumped;
  game.pump.EachCall([&](long) { last_pumped = game.window.DrawingSurface(); });
  Surface at_question;
  game.boxes.OnShow([&](const ShownMessage& m) {
    if (m.title == "Level Complete") at_question = game.window.DrawingSurface();
  });
  PlayToTheExit();
  ASSERT_EQ(at_question.Width(), 640);
  EXPECT_EQ(at_question.CurrentImage(), last_pumped.CurrentImage());
  // A view was drawn there: the exit's wall colour is on screen.
  EXPECT_EQ(at_question.Row(240)[320], test::WallColor(true, 8));
}

TEST_F(GameFlow, TheTexturesAndLevelComeFromTheChosenFolders) {
  StartUp();
  game.boxes.Answer(mb::kYes);
  game.Click(form().WierdO);
  game.Click(form().LevelO[7]);
  PlayToTheExit();
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(game.files.Loads("/game/Wierd/" + std::to_string(n) + ".bmp"), 1) << n;
    EXPECT_EQ(game.files.Loads("/game/Real/" + std::to_string(n) + ".bmp"), 0) << n;
  }
  EXPECT_EQ(game.files.Loads("/game/Levels/7.bmp"), 1);
  EXPECT_EQ(form().WallPic[7].Row(0)[0], test::WallColor(false, 8));
  EXPECT_EQ(form().State().Mod.LoopIndex, 9);  // the texture loop's count is left behind
}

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

TEST_F(GameFlow, ScreenshotsCaptureTheViewAndBecomeItsBackground) {
  StartUp();
  // Before any game: the built-in background, and nothing visible changes.
  const Picture before = form().PB.CurrentImage();
  game.window.PressKey(vk::kC);
  ASSERT_TRUE(game.files.Files().contains("/game/Pic.bmp"));
  EXPECT_EQ(game.files.Files().at("/game/Pic.bmp"), before);
  form().PB.Clear();
  EXPECT_EQ(form().PB.CurrentImage(), before);

  // During play: each C keeps the latest frame, which shows wherever no wall is drawn.
  game.boxes.Answer(mb::kYes);
  int presses = 0;
  Picture first_capture;
  game.pump.EachCall([&](long) {
    if (game.window.Captions().size() > 3 && presses < 2) {
      game.window.PressKey(vk::kC);
      if (++presses == 1) first_capture = game.files.Files().at("/game/Pic.bmp");
    }
  });
  PlayToTheExit();
  ASSERT_EQ(presses, 2);
  EXPECT_NE(game.files.Files().at("/game/Pic.bmp"), first_capture);
  EXPECT_EQ(form().PB.Background(), game.files.Files().at("/game/Pic.bmp"));
}

TEST_F(GameFlow, ScreenshotsGoToTheUsersFolderWhenTheGamesIsReadOnly) {
  StartUp();
  game.files.FailWrites("/game/", "permission denied");
  game.window.PressKey(vk::kC);
  EXPECT_TRUE(game.files.Files().contains("/home/player/.local/share/mazecaster/Pic.bmp"));
  EXPECT_EQ(game.boxes.Shown().size(), 1u);  // only start-up's report

  game.files.FailWrites("/home/", "no space left on device");
  game.window.PressKey(vk::kC);
  ASSERT_EQ(game.boxes.Shown().size(), 2u);
  EXPECT_EQ(game.boxes.Shown()[1].style, mb::kStop);
  // Both failures are named: the game's folder, then the player's.
  const std::string& text = game.boxes.Shown()[1].text;
  const std::size_t game_folder = text.find("/game/Pic.bmp:\npermission denied");
  const std::size_t user_folder = text.find("/home/player/.local/share/mazecaster/Pic.bmp:\nno space left on device");
  EXPECT_NE(game_folder, std::string::npos) << text;
  EXPECT_NE(user_folder, std::string::npos) << text;
  EXPECT_LT(game_folder, user_folder);
  EXPECT_FALSE(form().Ending());  // the game goes on
}

TEST_F(GameFlow, AnInstalledCopyKeepsScreenshotsInTheUsersFolderAndSaysWhere) {
  // The system's folder could be written (as root), yet it is not touched.
  game.folder.SetInstalled(true);
  StartUp();
  testing::internal::CaptureStderr();
  game.window.PressKey(vk::kC);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(game.files.Files().contains("/game/Pic.bmp"));
  EXPECT_TRUE(game.files.Files().contains("/home/player/.local/share/mazecaster/Pic.bmp"));
  EXPECT_NE(said.find("saved as /home/player/.local/share/mazecaster/Pic.bmp"), std::string::npos) << said;
  EXPECT_EQ(game.boxes.Shown().size(), 1u);  // only start-up's report

  // When the player's folder fails too, the box names it alone.
  game.files.FailWrites("/home/", "read-only file system");
  game.window.PressKey(vk::kC);
  ASSERT_EQ(game.boxes.Shown().size(), 2u);
  EXPECT_EQ(game.boxes.Shown()[1].text,
            "The screenshot could not be saved as /home/player/.local/share/mazecaster/Pic.bmp:\nread-only file system");
  EXPECT_FALSE(form().Ending());
}

TEST_F(GameFlow, AnInstalledCopyWithNoFolderOfThePlayersSaysSo) {
  // No HOME and no XDG_DATA_HOME: nowhere of the player's to write.
  game.folder = ScriptedAppFolder("/game", "");
  game.folder.SetInstalled(true);
  StartUp();
  game.window.PressKey(vk::kC);
  EXPECT_FALSE(game.files.Files().contains("/game/Pic.bmp"));
  ASSERT_EQ(game.boxes.Shown().size(), 2u);
  EXPECT_EQ(game.boxes.Shown()[1].style, mb::kStop);
  EXPECT_NE(game.boxes.Shown()[1].text.find("could not be found or made"), std::string::npos)
      << game.boxes.Shown()[1].text;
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

TEST_F(GameFlow, APortableCopyWithNoFolderOfThePlayersNamesBothPlaces) {
  game.folder = ScriptedAppFolder("/game", "");
  StartUp();
  game.files.FailWrites("/game/", "permission denied");
  game.window.PressKey(vk::kC);
  ASSERT_EQ(game.boxes.Shown().size(), 2u);
  const std::string& text = game.boxes.Shown()[1].text;
  EXPECT_NE(text.find("as /game/Pic.bmp:\npermission denied"), std::string::npos) << text;
  EXPECT_NE(text.find("\nnor in the player's folder for the game"), std::string::npos) << text;
  EXPECT_NE(text.find("could not be found or made"), std::string::npos) << text;
}

// Nothing the game does should throw; if something does, even deep inside a
// nested game, the player is told, the display is given back, and the exit
// status says so.
TEST(RunGame, AnUnexpectedFailureInsideANestedGameIsReportedAndTheDisplayRestored) {
  ScriptedPlatform machine;
  test::InstallGameData(machine.files, "/game");
  machine.modes.desktop_width = 800;
  machine.modes.modes = {{640, 480, 16, 60}, {800, 600, 16, 60}};
  // cmdStart's centre in window pixels: (3240 + 1212 / 2, 5160 + 492 / 2) twips.
  const int start_x = (3240 + 606) / 15, start_y = (5160 + 246) / 15;
  machine.pump.PostAt(1, [&] { machine.window.PressKey(vk::kS); });
  machine.pump.PostAt(2, [&] { machine.window.ClickAt(start_x, start_y); });  // a game, nobody walking
  machine.pump.PostAt(50, [&] { machine.window.PressKey(vk::kS); });
  machine.pump.PostAt(51, [&] { machine.window.ClickAt(start_x, start_y); });  // a game inside it
  // A real box is drawn over the window, the form's controls and all.
  machine.boxes.OnShow([&](const ShownMessage&) { (void)machine.window.Composite(); });
  long nested_at = 0;
  machine.pump.PostAt(100, [&] {
    nested_at = machine.pump.Calls();
    throw std::runtime_error("a fault nobody expected");
  });
  EXPECT_EQ(RunGame(machine.services, test::StandInPictures()), 1);
  EXPECT_EQ(nested_at, 100);
  ASSERT_FALSE(machine.boxes.Shown().empty());
  const auto stop = std::find_if(machine.boxes.Shown().begin(), machine.boxes.Shown().end(),
                                 [](const ShownMessage& m) { return m.style == mb::kStop; });
  ASSERT_NE(stop, machine.boxes.Shown().end());
  EXPECT_NE(stop->text.find("a fault nobody expected"), std::string::npos);
  EXPECT_TRUE(machine.window.IsClosed());
  EXPECT_EQ(machine.modes.changes.back(), (DisplayMode{800, 600, 16, 60}));
}

TEST_F(GameFlow, EscQuitsAtOnceFromAnyDepth) {
  struct Case { bool on_title; };
  for (const Case& c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.on_title ? "title" : "nested game");
    test::ScriptedGame g;
    test::InstallGameData(g.files, "/game");
    g.modes.desktop_width = 1024;
    g.modes.modes = {{640, 480, 16, 60}, {1024, 768, 16, 60}};
    if (c.on_title) {
      g.pump.PostAt(3000, [&] { g.window.PressKey(vk::kEscape); });
    } else {
      g.pump.PostAt(10, [&] { g.window.PressKey(vk::kS); });
      g.pump.PostAt(20, [&] { g.Click(g.form->cmdStart); });       // a game...
      g.pump.PostAt(25, [&] {
        g.window.PressKey(vk::kS);
        g.Click(g.form->cmdStart);                                    // ...inside a game
      });
      g.pump.PostAt(30, [&] { g.window.PressKey(vk::kEscape); });
    }
    g.form->Form_Load();
    EXPECT_TRUE(g.form->Ending());
    EXPECT_FALSE(g.window.Visible());
    EXPECT_FALSE(g.window.IsClosed());  // the unload handler did not run...
    std::vector<std::string> titles;
    for (const ShownMessage& m : g.boxes.Shown()) titles.push_back(m.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"", "Thanks 4 Playing!", "Reverting to original screen res", ""}));
    EXPECT_NE(g.boxes.Shown()[1].text.find("early version of Mazecaster"), std::string::npos);
    EXPECT_EQ(g.boxes.Shown()[2].text,
              "The game will now attempt to revert back to your original screen resolution, however, it is not "
              "always successful so you may have to do this manually.");
    // ...so the display was restored once.
    ASSERT_EQ(g.modes.changes.size(), 2u);
    EXPECT_EQ(g.modes.changes[1], (DisplayMode{1024, 768, 16, 60}));
    EXPECT_LT(g.pump.Calls(), c.on_title ? 3001 : 40);
  }
}

TEST_F(GameFlow, ClosingTheWindowFromTheDesktopRestoresTheDisplayAndEndsEveryLoop) {
  StartUp();
  game.pump.PostAt(game.pump.Calls() + 5, [&] { game.window.RequestClose(); });
  PlayToTheExit();
  EXPECT_TRUE(game.window.IsClosed());
  EXPECT_TRUE(form().Ending());
  EXPECT_EQ(Titles(), (std::vector<std::string>{"", ""}));  // start-up's and the restore's reports
  EXPECT_EQ(game.modes.changes.back(), (DisplayMode{800, 600, 16, 60}));
}

TEST_F(GameFlow, UnreadableFilesAreReportedAndThePlayerChoosesAgain) {
  struct Case { std::string broken; std::optional<Picture> replacement; std::string reason; };
  const Case cases[] = {
      {"/game/Real/5.bmp", std::nullopt, "does not exist"},
      {"/game/Levels/1.bmp", std::nullopt, "does not exist"},
      {"/game/Levels/1.bmp", Picture(300, 4, FromColorRef(legend::kWalls[0])), "300 pixels wide"},
      {"/game/Levels/1.bmp", Picture(256, 4, FromColorRef(legend::kWalls[0])), "256 pixels wide"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.broken);
    test::ScriptedGame g;
    test::InstallGameData(g.files, "/game");
    const Picture good = g.files.Files().at(c.broken);
    if (c.replacement) {
      g.files.Put(c.broken, *c.replacement);
    } else {
      g.files.Remove(c.broken);
    }
    g.pump.PostAt(1, [&] { g.window.PressKey(vk::kS); });
    g.form->Form_Load();
    g.keys.Hold(vk::kUp);
    // The box stands over the options screen, not over an empty window.
    bool options_under_the_box = false;
    g.boxes.OnShow([&](const ShownMessage&) { options_under_the_box = g.form->Controls().IsShown(g.form->cmdStart); });
    g.Click(g.form->cmdStart);
    g.boxes.OnShow({});
    EXPECT_TRUE(options_under_the_box);
    // Past what a level can be, the header is enough: nothing is decoded.
    if (c.replacement && c.replacement->width > kMaxLevelSide + 1) {
      EXPECT_EQ(g.files.Loads(c.broken), 0);
    }
    ASSERT_EQ(g.boxes.Shown().size(), 1u);
    EXPECT_EQ(g.boxes.Shown()[0].style, mb::kStop);
    EXPECT_NE(g.boxes.Shown()[0].text.find(c.broken), std::string::npos);
    EXPECT_NE(g.boxes.Shown()[0].text.find(c.reason), std::string::npos) << g.boxes.Shown()[0].text;
    for (int id : {g.form->LevelF, g.form->CollisionF, g.form->StyleF, g.form->cmdStart})
      EXPECT_TRUE(g.form->Controls().IsShown(id));
    EXPECT_FALSE(g.form->Ending());

    g.files.Put(c.broken, good);  // fixed: the next Start plays
    g.Click(g.form->cmdStart);
    ASSERT_EQ(g.boxes.Shown().size(), 3u);
    EXPECT_EQ(g.boxes.Shown()[1].title, "Level Complete");
  }
}

}  // namespace
}  // namespace mc
