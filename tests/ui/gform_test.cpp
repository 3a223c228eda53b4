/*
 * Checks the options form a ScriptedGame builds: the layout table of its controls, the defaults
 * before anything is chosen, and how DoOptions, clicks and key presses change the selected
 * controls and the form state. Each test starts from a fresh ScriptedGame and reads controls
 * through ControlSet by the integer ids the form exposes. Before DoOptions no control is shown at
 * the top level and there are no tab stops, so the interaction tests call it first. The level
 * options and the two style options act as separate groups, and the collision box toggles on its
 * own.
 */
#include "ui/gform.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_game.h"

namespace mc {
namespace {

using test::ScriptedGame;

TEST(GForm, EveryControlStandsWhereTheLayoutPutsIt) {
  ScriptedGame game;
  const ControlSet& c = game.Form().Controls();
  // Each row pairs a control id with the kind, rectangle, tab index and visibility the layout must
  // give it; the name only labels failures through SCOPED_TRACE.
  struct Row { std::string name; int id; ControlKind kind; Rect rect; int tab; bool visible; };
  const GForm& f = game.Form();
  // The three frames and cmdStart start hidden, while every control listed inside a frame is
  // marked visible.
  const Row rows[] = {
      {"LevelF", f.LevelF, ControlKind::kFrame, {96, 8, 321, 145}, 15, false},
      {"Label2", f.Label2, ControlKind::kLabel, {8, 16, 305, 41}, 16, true},
      {"LevelO(1)", f.LevelO[1], ControlKind::kOptionButton, {16, 56, 113, 17}, 17, true},
      {"LevelO(5)", f.LevelO[5], ControlKind::kOptionButton, {16, 120, 113, 17}, 21, true},
      {"LevelO(6)", f.LevelO[6], ControlKind::kOptionButton, {176, 56, 113, 17}, 22, true},
      {"LevelO(10)", f.LevelO[10], ControlKind::kOptionButton, {176, 120, 113, 17}, 26, true},
      {"CollisionF", f.CollisionF, ControlKind::kFrame, {96, 160, 321, 65}, 27, false},
      {"Label3", f.Label3, ControlKind::kLabel, {8, 16, 305, 25}, 28, true},
      {"CollisionO", f.CollisionO, ControlKind::kCheckBox, {104, 48, 113, 13}, 29, true},
      {"StyleF", f.StyleF, ControlKind::kFrame, {96, 232, 321, 105}, 11, false},
      {"Label1", f.Label1, ControlKind::kLabel, {16, 24, 289, 17}, 12, true},
      {"RealO", f.RealO, ControlKind::kOptionButton, {16, 48, 297, 13}, 14, true},
      {"WierdO", f.WierdO, ControlKind::kOptionButton, {16, 72, 233, 13}, 13, true},
      {"cmdStart", f.cmdStart, ControlKind::kCommandButton, {216, 344, 81, 33}, 7, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(c[row.id].kind, row.kind);
    EXPECT_EQ(c[row.id].rect, row.rect);
    EXPECT_EQ(c[row.id].tab_index, row.tab);
    EXPECT_EQ(c[row.id].visible, row.visible);
  }
  EXPECT_EQ(c[f.LevelO[1]].caption, "Level 1 (easiest)");
  EXPECT_EQ(c[f.LevelO[7]].caption, "Level 7");
  EXPECT_EQ(c[f.LevelO[10]].caption, "Level 10 (hardest)");
  EXPECT_EQ(c[f.WierdO].caption, "Wierd stuff - brightly colored, patterned walls");
  // Nothing a player can see or reach before the options are asked for.
  for (int id = 0; id < c.Count(); ++id) EXPECT_FALSE(c.IsShown(id) && c[id].container == kNoControl) << c[id].name;
  // With no tab stops before the options are shown, Tab has nothing to reach.
  EXPECT_TRUE(c.TabStops().empty());
}

TEST(GForm, StartsWithLevelOneRealisticTexturesAndNoCollision) {
  ScriptedGame game;
  GForm& f = game.Form();
  EXPECT_TRUE(f.Controls()[f.LevelO[1]].value);
  EXPECT_TRUE(f.Controls()[f.RealO].value);
  EXPECT_FALSE(f.Controls()[f.WierdO].value);
  EXPECT_FALSE(f.Controls()[f.CollisionO].value);
  // PB is the 320 by 240 picture buffer; only its first pixel's starting colour is checked.
  EXPECT_EQ(f.PB.Width(), 320);
  EXPECT_EQ(f.PB.Height(), 240);
  EXPECT_EQ(f.PB.Row(0)[0], MakePixel(10, 20, 30));
  EXPECT_EQ(game.window.Background().width, 640);
  EXPECT_EQ(game.window.Caption(), "Mazecaster");
  EXPECT_EQ(game.window.TextColor(), MakePixel(0, 255, 0));
  // No map is allocated at start-up.
  EXPECT_FALSE(f.State().Form.Map.Allocated());
}

TEST(GForm, OptionGroupsAreIndependent) {
  ScriptedGame game;
  GForm& f = game.Form();
  f.DoOptions();
  game.Click(f.LevelO[7]);
  game.Click(f.WierdO);
  game.Click(f.LevelO[3]);
  const ControlSet& c = f.Controls();
  // After clicking level 7 and then level 3, only LevelO[3] stays set. The WierdO click in between
  // did not clear the level choice, and LevelNo follows the last level clicked.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(c[f.LevelO[static_cast<std::size_t>(n)]].value, n == 3) << n;
  EXPECT_TRUE(c[f.WierdO].value);
  EXPECT_FALSE(c[f.RealO].value);
  EXPECT_EQ(f.State().Form.LevelNo, 3);
  // Each click on the collision box flips its value.
  game.Click(f.CollisionO);
  EXPECT_TRUE(c[f.CollisionO].value);
  game.Click(f.CollisionO);
  EXPECT_FALSE(c[f.CollisionO].value);
}

TEST(GForm, TabVisitsStartStyleLevelAndCollisionInThatOrder) {
  ScriptedGame game;
  GForm& f = game.Form();
  f.DoOptions();
  // Records the focus after each of five Tab presses (key code 9). The fifth lands on cmdStart
  // again, so the cycle has four stops.
  auto names = [&] {
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
      game.window.PressKey(9);
      order.push_back(f.Controls().Focus());
    }
    return order;
  };
  EXPECT_EQ(names(), (std::vector<int>{f.cmdStart, f.RealO, f.LevelO[1], f.CollisionO, f.cmdStart}));
  // Only the selected option of each group is a tab stop, so choosing WierdO and level 8 moves
  // those stops to them.
  game.Click(f.WierdO);
  game.Click(f.LevelO[8]);
  // Clearing the focus makes the next Tab start again from cmdStart.
  f.Controls().SetFocus(kNoControl);
  EXPECT_EQ(names(), (std::vector<int>{f.cmdStart, f.WierdO, f.LevelO[8], f.CollisionO, f.cmdStart}));
}

TEST(GForm, KeysWorkTheFocusedControl) {
  ScriptedGame game;
  GForm& f = game.Form();
  f.DoOptions();
  f.Controls().SetFocus(f.LevelO[1]);
  game.window.PressKey(vk::kDown);  // the next level option is selected and clicked
  EXPECT_EQ(f.State().Form.LevelNo, 2);
  EXPECT_EQ(f.Controls().Focus(), f.LevelO[2]);
  // From level 2, Up selects level 1, and a second Up wraps to LevelO[10], so LevelNo becomes 10.
  game.window.PressKey(vk::kUp);
  game.window.PressKey(vk::kUp);  // round to the last of the group
  EXPECT_EQ(f.State().Form.LevelNo, 10);
  f.Controls().SetFocus(f.CollisionO);
  // Key 32, the space bar, toggles the focused check box.
  game.window.PressKey(32);
  EXPECT_TRUE(f.Controls()[f.CollisionO].value);
}

TEST(GForm, DoOptionsShowsThePanelsOverAPlainWindow) {
  ScriptedGame game;
  GForm& f = game.Form();
  game.window.Print("Press 'S' to begin");
  // The clear count is taken before DoOptions, so each call must add exactly one clear.
  const int clears = game.window.Clears();
  f.DoOptions();
  EXPECT_TRUE(f.State().Form.OptionsShown);
  EXPECT_TRUE(game.window.Background().Empty());
  EXPECT_EQ(game.window.Clears(), clears + 1);
  EXPECT_TRUE(game.window.Printed().empty());
  for (int id : {f.LevelF, f.CollisionF, f.StyleF, f.cmdStart}) EXPECT_TRUE(f.Controls().IsShown(id));
  // The pixel at column 600, row 300 of the drawing surface is grey 192 once the panels are shown.
  EXPECT_EQ(game.window.DrawingSurface().Row(300)[600], MakePixel(192, 192, 192));

  // Again: the clear is all that happens; the choices stand.
  game.Click(f.LevelO[4]);
  // A second call only clears again; level 4, chosen in between, stays selected.
  f.DoOptions();
  EXPECT_EQ(game.window.Clears(), clears + 2);
  EXPECT_TRUE(f.Controls()[f.LevelO[4]].value);
  EXPECT_EQ(f.State().Form.LevelNo, 4);
}

TEST(GForm, TheOptionsScreenIsPaintedWhereTheControlsStand) {
  ScriptedGame game;
  GForm& f = game.Form();
  f.DoOptions();
  const Surface shown = game.window.Composite();
  // The selected level option's dot, in the middle of its circle.
  const Rect level1 = f.Controls().WindowRect(f.LevelO[1]);
  // Sampling 5 pixels right of the option's left edge, at mid height, hits its circle's centre:
  // black for the selected level 1, white for the unselected level 2.
  EXPECT_EQ(shown.Row(level1.y + level1.h / 2)[level1.x + 5], MakePixel(0, 0, 0));
  const Rect level2 = f.Controls().WindowRect(f.LevelO[2]);
  EXPECT_EQ(shown.Row(level2.y + level2.h / 2)[level2.x + 5], MakePixel(255, 255, 255));
  // Start's raised edge: white on top, black at the bottom.
  const Rect start = f.Controls().WindowRect(f.cmdStart);
  // Ten pixels in from the left edge, Start's top row must be white and its last row, Bottom() -
  // 1, black.
  EXPECT_EQ(shown.Row(start.y)[start.x + 10], MakePixel(255, 255, 255));
  EXPECT_EQ(shown.Row(start.Bottom() - 1)[start.x + 10], MakePixel(0, 0, 0));
}

}  // namespace
}  // namespace mc
