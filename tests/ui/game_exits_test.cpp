// Every way out of the game: Esc, the desktop closing the window, an
// unexpected failure, and the files that cannot be read.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "tests/support/game_flow.h"
#include "ui/run_game.h"

namespace mc {
namespace {

using test::GameFlow;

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
      // Within the cap of one picture, past the cap of the set.
      {"/game/Real/5.bmp", Picture(4096, 4096), "pictures together have more than 16777216 pixels"},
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
    if (c.replacement && c.replacement->width > kMaxLevelSide + 1 && c.broken.find("/Levels/") != std::string::npos) {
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
