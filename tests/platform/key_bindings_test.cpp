// The player's keys: every action on today's keys by default, each binding
// a player may write, the ones refused, and the volume keys acting on the
// machine's sound and the window's corner, never on the game.

#include <gtest/gtest.h>

#include <string>

#include "platform/key_bindings.h"
#include "platform/keys.h"
#include "platform/scripted/scripted.h"
#include "platform/sdl/sdl_input.h"

namespace mc {
namespace {

TEST(KeyBindings, EveryActionStartsOnTodaysKeys) {
  const KeyBindings keys;
  struct Case {
    Action action;
    const char* text;
  };
  for (const Case& c : {Case{Action::kWalk, "Up"}, Case{Action::kBack, "Down"}, Case{Action::kTurnLeft, "Left"},
                        Case{Action::kTurnRight, "Right"}, Case{Action::kOptions, "S"},
                        Case{Action::kScreenshot, "C"}, Case{Action::kMap, "M"}, Case{Action::kQuit, "Escape"},
                        Case{Action::kFullScreen, "Alt+Return"}, Case{Action::kVolumeDown, "-, Keypad -"},
                        Case{Action::kVolumeUp, "=, Keypad +"}, Case{Action::kMute, "0"}})
    EXPECT_EQ(keys.KeysText(c.action), c.text) << RowOf(c.action).name;
  // The game's own keys reach it as they always did.
  for (const int key : {vk::kUp, vk::kDown, vk::kLeft, vk::kRight, vk::kS, vk::kC, vk::kM, vk::kEscape, vk::kTab,
                        vk::kSpace, vk::kReturn, vk::kY, vk::kN})
    EXPECT_EQ(RouteKey(keys, {key}).game_key, key) << key;
  EXPECT_EQ(RouteKey(keys, {vk::kReturn, true}).action, Action::kFullScreen);
  EXPECT_EQ(RouteKey(keys, {vk::kReturn, true}).game_key, 0);
  EXPECT_EQ(RouteKey(keys, {vk::kOemComma}).game_key, 0);  // a key the game never had goes nowhere
}

TEST(KeyBindings, EachEntryAPlayerWrites) {
  struct Case {
    const char* action;
    const char* keys;
    Action bound;
    const char* becomes;
    int pressed;         // a key now taking the action
    int game_key;        // what the game sees for it
  };
  const Case cases[] = {
      {"walk", "Up, W", Action::kWalk, "Up, W", 'W', vk::kUp},
      {"back", "s-less, X", Action::kBack, "", 0, 0},  // refused below: no such key
      {"turn-left", "A, Keypad 4", Action::kTurnLeft, "A, Keypad 4", vk::kNumpad0 + 4, vk::kLeft},
      {"turn-right", "d", Action::kTurnRight, "D", 'D', vk::kRight},
      {"options", "F2", Action::kOptions, "S, F2", vk::kF1 + 1, vk::kS},
      {"screenshot", "F12", Action::kScreenshot, "F12", vk::kF1 + 11, vk::kC},
      {"map", "Tab", Action::kMap, "", 0, 0},  // refused: the options screen's
      {"map", "comma, ,", Action::kMap, "", 0, 0},
      {"map", ",", Action::kMap, ",", vk::kOemComma, vk::kM},
      {"quit", "Q", Action::kQuit, "Escape, Q", 'Q', vk::kEscape},
      {"fullscreen", "F11, Alt+Return", Action::kFullScreen, "F11, Alt+Return", vk::kF1 + 10, 0},
      {"volume-down", "Keypad -, 9", Action::kVolumeDown, "Keypad -, 9", '9', 0},
      {"volume-up", "+", Action::kVolumeUp, "=", vk::kOemPlus, 0},
      {"mute", "m", Action::kMute, "", 0, 0},  // refused: the map would have no key left
      {"mute", "0, PrintScreen", Action::kMute, "0, PrintScreen", vk::kSnapshot, 0},
      {"screenshot", "F13, Left GUI", Action::kScreenshot, "F13, Left GUI", vk::kLeftWindows, vk::kC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " = " + c.keys);
    KeyBindings keys;
    const auto bound = keys.Bind(c.action, c.keys);
    if (*c.becomes == '\0') {
      EXPECT_FALSE(bound);
      EXPECT_FALSE(keys.Chosen(c.bound));
      continue;
    }
    ASSERT_TRUE(bound) << bound.error();
    EXPECT_EQ(keys.KeysText(c.bound), c.becomes);
    const KeyPress press = RouteKey(keys, {c.pressed});
    EXPECT_EQ(press.action, c.bound);
    EXPECT_EQ(press.game_key, c.game_key);
  }
}

TEST(KeyBindings, AMovedActionLeavesItsOldKeyDoingNothing) {
  KeyBindings keys;
  ASSERT_TRUE(keys.Bind("screenshot", "F12"));
  EXPECT_EQ(RouteKey(keys, {vk::kC}).game_key, 0);
  ASSERT_TRUE(keys.Bind("walk", "W"));
  EXPECT_EQ(keys.KeysHolding(vk::kUp), (std::vector<KeyChord>{{'W'}}));
}

// Every name the settings take is SDL's own for a key (the desktop finds
// the key by it), and a press of that key reaches the bindings as that
// name's code; the names the file always took stay taken.
TEST(KeyBindings, KeyNamesAreSdlsOwn) {
  for (const char* name : {"Up", "W", "7", "F1", "F12", "F13", "F24", "Keypad 4", "Keypad +", "Left Ctrl",
                           "Right Shift", "Return", "Keypad Enter", "PrintScreen", "ScrollLock", "CapsLock",
                           "Numlock", "Left GUI", "Right GUI", "Application", "Menu", "Pause", "Insert", "=", ","}) {
    SCOPED_TRACE(name);
    const auto key = KeyOfName(name);
    ASSERT_TRUE(key);
    const SDL_Keycode symbol = SDL_GetKeyFromName(name);
    ASSERT_NE(symbol, SDLK_UNKNOWN);
    EXPECT_EQ(ToVirtualKey(symbol), *key);
    // Written back by a name SDL knows, for a key of the same code (Right
    // Shift is written Left Shift: the game tells the two apart nowhere).
    EXPECT_EQ(ToVirtualKey(SDL_GetKeyFromName(NameOfKey(*key).c_str())), *key);
  }
  // Keys the game never had: nobody's until bound, so never the game's.
  for (const int key : {vk::kSnapshot, vk::kCapital, vk::kF1 + 12, vk::kLeftWindows})
    EXPECT_EQ(RouteKey(KeyBindings(), {key}).game_key, 0) << key;
}

// A binding never leaves an action without a key: the map keeps M unless
// it was given another first, whatever order the player wrote them in.
TEST(KeyBindings, AnActionsLastKeyIsNeverTaken) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> lines;
    const char* refused;  // the reason of the one line refused; nullptr: none
    const char* map_keys;
    const char* mute_keys;
  };
  const Case cases[] = {
      {{{"mute", "M"}}, "map would have no key left", "M", "0"},
      {{{"map", "F2"}, {"mute", "M"}}, nullptr, "F2", "M"},
      {{{"mute", "M"}, {"map", "F2"}}, "map would have no key left", "F2", "0"},
      {{{"volume-up", "-"}}, nullptr, "M", "0"},  // volume-down keeps Keypad -
      {{{"volume-up", "-, Keypad -"}}, "volume-down would have no key left", "M", "0"},
  };
  for (const Case& c : cases) {
    KeyBindings keys;
    std::string refused;
    for (const auto& [action, list] : c.lines)
      if (const auto bound = keys.Bind(action, list); !bound) refused += bound.error();
    SCOPED_TRACE(refused);
    if (c.refused) EXPECT_NE(refused.find(c.refused), std::string::npos);
    else EXPECT_TRUE(refused.empty());
    EXPECT_EQ(keys.KeysText(Action::kMap), c.map_keys);
    EXPECT_EQ(keys.KeysText(Action::kMute), c.mute_keys);
    for (const ActionRow& row : kActionRows) EXPECT_FALSE(keys.KeysOf(row.action).empty()) << row.name;
  }
}

TEST(KeyBindings, KeysGivenTwiceAreRefusedNamingTheOwner) {
  KeyBindings keys;
  ASSERT_TRUE(keys.Bind("walk", "W"));
  const auto again = keys.Bind("map", "w");
  ASSERT_FALSE(again);
  EXPECT_NE(again.error().find("walk's already"), std::string::npos);
  EXPECT_EQ(keys.KeysText(Action::kMap), "M");
}

TEST(PlayerKeys, VolumeKeysSetTheSoundAndShowInTheCornerOnly) {
  ScriptedPlatform machine;
  std::vector<PlayerChoice> choices;
  machine.UsePlayerKeys(PlayerKeys(KeyBindings(), VolumeSetting{7, false},
                                   [&](const PlayerChoice& c) { choices.push_back(c); }));
  std::vector<int> game_keys;
  WindowHandlers handlers;
  handlers.key_down = [&](int key, bool) { game_keys.push_back(key); };
  machine.window.SetHandlers(handlers);
  machine.window.Show();
  EXPECT_DOUBLE_EQ(machine.sound.Gain(), 0.7);

  struct Step {
    KeyChord key;
    double gain;
    const char* notice;
  };
  const Step steps[] = {
      {{vk::kOemMinus}, 0.6, "Volume 60%"},  {{vk::kSubtract}, 0.5, "Volume 50%"},
      {{vk::kOemPlus}, 0.6, "Volume 60%"},   {{vk::kAdd}, 0.7, "Volume 70%"},
      {{'0'}, 0.0, "Sound muted"},           {{'0'}, 0.7, "Volume 70%"},
  };
  for (const Step& s : steps) {
    machine.PressPlayerKey(s.key);
    EXPECT_DOUBLE_EQ(machine.sound.Gain(), s.gain);
    EXPECT_EQ(machine.window.Notice(), s.notice);
  }
  for (int i = 0; i < 5; ++i) machine.PressPlayerKey({vk::kOemPlus});
  EXPECT_DOUBLE_EQ(machine.sound.Gain(), 1.0);  // as loud as it goes, no louder
  EXPECT_TRUE(game_keys.empty());               // none of it reached the game
  EXPECT_EQ(choices.size(), 9u);                // one choice a change; the last two changed nothing
  EXPECT_EQ(choices[4].mute, true);

  // Shown over the screen's picture, never in the game's drawing.
  const Surface& drawing = machine.window.DrawingSurface();
  const Pixel corner_before = drawing.Row(12)[drawing.Width() - 20];
  machine.window.Present();
  EXPECT_NE(machine.window.Shown().Row(12)[drawing.Width() - 20], corner_before);
  EXPECT_EQ(drawing.Row(12)[drawing.Width() - 20], corner_before);
  machine.PressPlayerKey({vk::kS});
  EXPECT_EQ(game_keys, (std::vector<int>{vk::kS}));
}

// Without a sound device (or with sound turned off) a volume would be a
// notice that lies: the keys say why nothing is heard, and the level the
// player set is still kept for a machine that has one.
TEST(PlayerKeys, WithoutASoundDeviceTheVolumeKeysSaySo) {
  ScriptedPlatform machine;
  machine.sound.SetAudible(false);
  std::vector<PlayerChoice> choices;
  machine.UsePlayerKeys(PlayerKeys(KeyBindings(), VolumeSetting{7, false},
                                   [&](const PlayerChoice& c) { choices.push_back(c); }));
  machine.window.Show();
  for (const KeyChord key : {KeyChord{vk::kOemMinus}, KeyChord{'0'}}) {
    machine.PressPlayerKey(key);
    EXPECT_EQ(machine.window.Notice(), "No sound device");
  }
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_EQ(choices[0].volume, 6);
}

// While a box is up its own keys answer it: only the volume's are taken
// before it, and nothing else (full screen, the game's keys) is done.
TEST(PlayerKeys, WhileABoxIsUpOnlyTheVolumesKeysAreTaken) {
  ScriptedPlatform machine;
  std::vector<PlayerChoice> choices;
  int fullscreen_toggles = 0;
  PlayerKeys keys(KeyBindings(), VolumeSetting{7, false}, [&](const PlayerChoice& c) { choices.push_back(c); });
  keys.Connect(machine.sound, machine.window, [&] { ++fullscreen_toggles; });
  struct Case {
    KeyChord key;
    bool taken;
    double gain;
  };
  const Case cases[] = {
      {{vk::kOemMinus}, true, 0.6}, {{vk::kAdd}, true, 0.7},     {{'0'}, true, 0.0},          {{'0'}, true, 0.7},
      {{vk::kReturn}, false, 0.7},  {{vk::kSpace}, false, 0.7},  {{vk::kEscape}, false, 0.7}, {{'Y'}, false, 0.7},
      {{'N'}, false, 0.7},          {{vk::kTab}, false, 0.7},    {{vk::kUp}, false, 0.7},
      {{vk::kReturn, true}, false, 0.7},  // full screen waits for the box to go
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key.key) + (c.key.alt ? " with Alt" : ""));
    EXPECT_EQ(keys.VolumeKeyDown(c.key), c.taken);
    EXPECT_DOUBLE_EQ(machine.sound.Gain(), c.gain);
  }
  EXPECT_EQ(choices.size(), 4u);
  EXPECT_EQ(fullscreen_toggles, 0);
}

}  // namespace
}  // namespace mc
