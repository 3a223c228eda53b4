// What the player hears, on the scripted backends: footsteps at a walking
// pace, a bump for a step the wall refuses, ticks while turning, the chime
// before the question at the exit, and a click for the options screen's
// controls.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/game_data.h"
#include "tests/support/scripted_game.h"
#include "ui/sound_cues.h"

namespace mc {
namespace {

using Heard = std::vector<std::pair<int, SoundEffect>>;  // frame, effect

constexpr SoundEffect kStep = SoundEffect::kFootstep;
constexpr SoundEffect kBump = SoundEffect::kBump;
constexpr SoundEffect kTick = SoundEffect::kTurn;

// One character a frame: 'w' a step, 'b' a step refused, 't' a turn, 'x' a
// step and a turn, 'e' the step into the exit, '.' nothing, '|' a new game
// (no frame).
Heard Listen(const std::string& frames) {
  ScriptedSound sound;
  SoundCues cues(sound);
  Heard heard;
  int frame = 0;
  for (const char c : frames) {
    if (c == '|') {
      cues.GameStarted();
      continue;
    }
    MoveReport move;
    if (c == 'w' || c == 'b' || c == 'x' || c == 'e') move.steps = 1;
    if (c == 'b') move.refused_steps = 1;
    if (c == 't' || c == 'x') move.turns = 1;
    const std::size_t before = sound.Played().size();
    cues.OnFrame(move, c == 'e' ? FrameEnd::kLevelEnded : FrameEnd::kDrawn);
    for (std::size_t i = before; i < sound.Played().size(); ++i) heard.emplace_back(frame, sound.Played()[i]);
    ++frame;
  }
  return heard;
}

TEST(SoundCues, EachActionSoundsAtItsOwnPace) {
  const struct {
    const char* what;
    std::string frames;
    Heard heard;
  } cases[] = {
      {"walking", std::string(30, 'w'), {{0, kStep}, {12, kStep}, {24, kStep}}},
      {"quick taps sound once a pace", "w..w..w.....w", {{0, kStep}, {12, kStep}}},
      {"a pause as long as a pace", "w" + std::string(11, '.') + "w", {{0, kStep}, {12, kStep}}},
      {"leaning on a wall", std::string(40, 'b'), {{0, kBump}, {18, kBump}, {36, kBump}}},
      {"walking into a wall", "wwwbbb", {{0, kStep}, {3, kBump}}},
      {"turning", std::string(20, 't'), {{0, kTick}, {9, kTick}, {18, kTick}}},
      {"walking while turning", "xx", {{0, kStep}, {0, kTick}}},
      {"standing still", std::string(50, '.'), {}},
      {"the step into the exit is the chime's", "e", {}},
      {"a new game starts with a fresh pace", "w|w|t|t", {{0, kStep}, {1, kStep}, {2, kTick}, {3, kTick}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Listen(c.frames), c.heard) << c.what;
}

TEST(SoundCues, TheExitChimesAndControlsClick) {
  ScriptedSound sound;
  SoundCues cues(sound);
  cues.LevelCompleted();
  cues.ControlClicked();
  EXPECT_EQ(sound.Played(), (std::vector<SoundEffect>{SoundEffect::kChime, SoundEffect::kClick}));
}

// A wall two cells ahead of the start, and no exit the player can reach.
const std::vector<std::string> kWallAhead = {
    "#####",
    "#####",
    "#...#",
    "#.S.#",
    "#E###",
};

class GameSounds : public ::testing::Test {
 protected:
  GameSounds() {
    test::InstallGameData(game.files, "/game");
    game.pump.PostAt(1, [this] { game.window.PressKey(vk::kS); });
    game.form->Form_Load();
    game.sound.Forget();
  }

  int Count(SoundEffect effect) const {
    return static_cast<int>(std::count(game.sound.Played().begin(), game.sound.Played().end(), effect));
  }

  test::ScriptedGame game;
};

TEST_F(GameSounds, WalkingIntoAWallStepsAndThenBumps) {
  game.files.Put("/game/Levels/1.bmp", test::LevelPictureOf(kWallAhead));
  game.Click(game.form->CollisionO);
  game.keys.Hold(vk::kUp);
  // Two cells at 0.1 a frame, then a second and a half against the wall.
  const long until = game.pump.Calls() + 70;
  game.pump.PostAt(until, [this] { game.window.PressKey(vk::kEscape); });
  game.sound.Forget();
  game.Click(game.form->cmdStart);

  const auto& played = game.sound.Played();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.front(), SoundEffect::kClick);  // Start
  EXPECT_GE(Count(SoundEffect::kFootstep), 1);
  EXPECT_GE(Count(SoundEffect::kBump), 2);
  EXPECT_EQ(Count(SoundEffect::kChime), 0);
  // Once the wall stops the player, every step is a bump.
  const auto first_bump = std::find(played.begin(), played.end(), SoundEffect::kBump);
  EXPECT_EQ(std::find(first_bump, played.end(), SoundEffect::kFootstep), played.end());
}

TEST_F(GameSounds, TheExitChimesBeforeTheQuestionShows) {
  std::vector<SoundEffect> heard_at_question;
  game.boxes.OnShow([&](const ShownMessage& m) {
    if (m.title == "Level Complete") heard_at_question = game.sound.Played();
  });
  game.keys.Hold(vk::kUp);
  game.Click(game.form->cmdStart);

  ASSERT_FALSE(heard_at_question.empty());
  EXPECT_EQ(heard_at_question.back(), SoundEffect::kChime);
  EXPECT_EQ(Count(SoundEffect::kChime), 1);
  EXPECT_GE(Count(SoundEffect::kFootstep), 1);
}

TEST_F(GameSounds, ControlsClickWhenClickedByMouseOrKeyboard) {
  GForm& form = *game.form;
  const struct {
    const char* what;
    std::function<void()> act;
    int clicks;
  } cases[] = {
      {"a level, clicked", [&] { game.Click(form.LevelO[4]); }, 1},
      {"the check box, clicked", [&] { game.Click(form.CollisionO); }, 1},
      {"a label, clicked", [&] { game.Click(form.Label1); }, 0},
      {"an empty spot, clicked", [&] { game.window.ClickAt(5, 5); }, 0},
      {"Space on the focused check box", [&] { game.window.PressKey(vk::kSpace); }, 1},
      {"Tab to the next control", [&] { game.window.PressKey(vk::kTab); }, 0},
  };
  for (const auto& c : cases) {
    game.sound.Forget();
    c.act();
    EXPECT_EQ(Count(SoundEffect::kClick), c.clicks) << c.what;
    EXPECT_EQ(game.sound.Played().size(), static_cast<std::size_t>(c.clicks)) << c.what;
  }
  // An arrow moves the choice of level, which is a click on the new one.
  form.Controls().SetFocus(form.LevelO[4]);
  game.sound.Forget();
  game.window.PressKey(vk::kDown);
  EXPECT_TRUE(form.Controls()[form.LevelO[5]].value);
  EXPECT_EQ(game.sound.Played(), std::vector<SoundEffect>{SoundEffect::kClick});
}

}  // namespace
}  // namespace mc
