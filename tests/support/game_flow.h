#pragma once
// The fixture of the game-flow tests: the whole game on the scripted
// backends with the shipped data's stand-ins, started up to the options.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_data.h"
#include "tests/support/scripted_game.h"

namespace mc::test {

inline constexpr long kTitlePass = 20000;  // pump calls in one pass of the title loop
inline const std::string kQuestionLevel1 =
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

}  // namespace mc::test
