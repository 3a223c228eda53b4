// The key C: where the screenshot goes, what it holds, and what the player
// is told when it cannot be saved.

#include <gtest/gtest.h>

#include "tests/support/game_flow.h"

namespace mc {
namespace {

using test::GameFlow;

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

// A screenshot saved says so for a moment, on the screen only: the saved
// picture and the window's drawing never hold the words. One that cannot
// be saved says nothing there (its box does).
TEST_F(GameFlow, ASavedScreenshotIsToldOnTheScreenOnly) {
  StartUp();
  const Picture drawing_before = game.window.DrawingSurface().CurrentImage();
  game.window.PressKey(vk::kC);
  EXPECT_EQ(game.window.Notice(), "Saved Pic.bmp");
  EXPECT_EQ(game.window.DrawingSurface().CurrentImage(), drawing_before);
  EXPECT_EQ(game.files.Files().at("/game/Pic.bmp"), form().PB.Background());

  test::ScriptedGame failing;
  test::InstallGameData(failing.files, "/game");
  failing.pump.PostAt(1, [&] { failing.window.PressKey(vk::kS); });
  failing.form->Form_Load();
  failing.files.FailWrites("/", "read-only file system");
  failing.window.PressKey(vk::kC);
  EXPECT_EQ(failing.window.Notice(), "");
  EXPECT_EQ(failing.boxes.Shown().back().style, mb::kStop);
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

}  // namespace
}  // namespace mc
