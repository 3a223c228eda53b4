// The game from start-up to the end of a game, on the scripted backends: the
// title loop, the options screen, the question and the map.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/render.h"
#include "platform/gamepad_keys.h"
#include "platform/widgets/toolkit.h"
#include "tests/support/game_flow.h"

namespace mc {
namespace {

using test::GameFlow;
using test::kQuestionLevel1;
using test::kTitlePass;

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

// S in the first half of a pass: the prompt still comes at the half, over
// the options, and stands until the pass's clear; in the second half the
// options come without it.
TEST_F(GameFlow, STheOptionsEndTheTitleLoopAtTheEndOfItsPass) {
  struct Case {
    long s_at;
    std::vector<std::string> printed_after;  // at pump 16000, in the pass's second half
  };
  const Case cases[] = {{5000, {" ", "Press 'S' to begin"}}, {15000, {}}};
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
    EXPECT_EQ(printed_after, c.printed_after);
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
    // The hint of M stands over a game's first seconds and is composed
    // whole like any overlay: M twice after the first frame puts it away.
    bool hint_put_away = false;
    g.pump.EachCall([&](long) {
      if (hint_put_away || g.form->State().Form.FrameCount != 1) return;
      hint_put_away = true;
      g.window.PressKey(vk::kM);
      g.window.PressKey(vk::kM);
    });
    g.keys.Hold(vk::kUp);
    g.Click(g.form->cmdStart);
    ASSERT_GT(presents, 2);
    EXPECT_EQ(view_presents, options_midway ? 1 : presents - 1);
  }
}

// While nothing shows over the view, a frame leaves the window's drawing
// behind and hands the screen the view alone. Whatever needs the drawing
// next (a box, the map, a screenshot, the options) finds the view doubled
// there, as if every frame had drawn it, or the options on a cleared window.
TEST_F(GameFlow, TheDrawingLeftBehindIsTheViewDoubledWheneverItIsNeeded) {
  enum class After { kTheViewDoubled, kTheViewWithTheBox, kAClearedWindow };
  struct Case {
    const char* what;
    std::function<void(test::ScriptedGame&)> act;
    After drawing;
  };
  const Surface box(60, 40, MakePixel(0, 0, 128));
  const Case cases[] = {
      {"a box over the game", [&](test::ScriptedGame& g) { g.window.SetBox(&box, "a box"); },
       After::kTheViewWithTheBox},
      {"M", [](test::ScriptedGame& g) { g.window.PressKey(vk::kM); }, After::kTheViewDoubled},
      {"C", [](test::ScriptedGame& g) { g.window.PressKey(vk::kC); }, After::kTheViewDoubled},
      {"S", [](test::ScriptedGame& g) { g.window.PressKey(vk::kS); }, After::kAClearedWindow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScriptedGame g;
    test::InstallGameData(g.files, "/game");
    g.pump.PostAt(1, [&] { g.window.PressKey(vk::kS); });
    g.form->Form_Load();
    bool hint_put_away = false, acted = false, kept_before = false;
    Surface doubled(640, 480), drawing, shown;
    Picture view_then;
    g.pump.EachCall([&](long) {
      const Integer frame = g.form->State().Form.FrameCount;
      if (frame == 1 && !hint_put_away) {
        // The hint of M covers the first frames: M twice puts it away.
        hint_put_away = true;
        g.window.PressKey(vk::kM);
        g.window.PressKey(vk::kM);
      } else if (frame == 3 && !acted) {
        acted = true;
        kept_before = g.window.ViewKept();
        PresentView(g.form->PB, doubled);
        view_then = g.form->PB.CurrentImage();
        c.act(g);
        g.window.Present();
        drawing = g.window.DrawingSurface();
        shown = g.window.Shown();
        g.window.SetBox(nullptr);
        g.window.PressKey(vk::kEscape);
      }
    });
    g.keys.Hold(vk::kLeft);  // a new view every frame
    g.Click(g.form->cmdStart);
    ASSERT_TRUE(acted);
    EXPECT_TRUE(kept_before) << "the frame doubled the view into a drawing nobody saw";
    switch (c.drawing) {
      case After::kTheViewDoubled:
        EXPECT_EQ(drawing.CurrentImage(), doubled.CurrentImage());
        break;
      case After::kTheViewWithTheBox: {
        EXPECT_EQ(drawing.CurrentImage(), doubled.CurrentImage());
        Surface with_box = doubled;
        for (int y = 0; y < box.Height(); ++y)
          std::copy_n(box.Row(y), box.Width(), with_box.Row(220 + y) + 290);  // centred
        EXPECT_EQ(shown.CurrentImage(), with_box.CurrentImage());
        break;
      }
      case After::kAClearedWindow:
        EXPECT_EQ(drawing.CurrentImage(), Surface(640, 480, classic::kFace).CurrentImage());
        break;
    }
    // The screenshot is of the view picture itself, as ever.
    if (g.files.Files().contains("/game/Pic.bmp")) {
      EXPECT_EQ(g.files.Files().at("/game/Pic.bmp"), view_then);
    }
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

// A game starts with one line in the window's corner saying that M shows
// the map: over the window, never in the view or a screenshot, and gone
// after its five seconds of frames or once M is used.
TEST_F(GameFlow, AHintOfMStandsInTheCornerForTheFirstSeconds) {
  StartUp();
  struct Seen {
    bool shown = false;
    bool corner_differs = false;
  };
  std::vector<Seen> seen;  // at frames 1, kMapHintFrames - 1, kMapHintFrames + 1
  Picture shot_during, shot_after;
  const auto look = [&] {
    const Surface composite = game.window.Composite();
    const Surface& drawing = game.window.DrawingSurface();
    bool differs = false;
    for (int y = drawing.Height() - 30; y < drawing.Height(); ++y)
      for (int x = 0; x < 120; ++x) differs = differs || composite.Row(y)[x] != drawing.Row(y)[x];
    seen.push_back({form().Extras().HintShown(), differs});
  };
  game.pump.EachCall([&](long) {
    const Integer frame = form().State().Form.FrameCount;
    if ((frame == 1 && seen.empty()) || (frame == kMapHintFrames - 1 && seen.size() == 1) ||
        (frame == kMapHintFrames + 1 && seen.size() == 2)) {
      look();
      game.window.PressKey(vk::kC);
      (seen.size() == 1 ? shot_during : shot_after) = game.files.Files().at("/game/Pic.bmp");
    }
    if (frame == kMapHintFrames + 2) game.window.PressKey(vk::kEscape);
  });
  game.Click(form().cmdStart);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].shown && seen[0].corner_differs) << "at the first frame";
  EXPECT_TRUE(seen[1].shown && seen[1].corner_differs) << "just before its time is up";
  EXPECT_FALSE(seen[2].shown || seen[2].corner_differs) << "after its time";
  EXPECT_FALSE(shot_during.Empty());
  // Standing still, the views are the same: the screenshot never holds it.
  EXPECT_EQ(shot_during, shot_after);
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

// The level editor's Play: no title, no options screen, the given level
// with the given choices at once; afterwards the game goes on as after any
// game, and the next Start plays the chosen level again.
TEST_F(GameFlow, AFirstGameStartsAtOnceWithItsOwnLevelAndChoices) {
  struct Case {
    bool wierd, collision;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    test::ScriptedGame g;
    test::InstallGameData(g.files, "/game");
    g.files.Put("/tmp/play.bmp", test::LevelPictureOf({"#####", "#.E.#", "#...#", "#.S.#", "#####"}));
    g.Form().PlayFirst({"/tmp/play.bmp", c.wierd, c.collision});
    int frames_at_question = -1;
    g.boxes.OnShow([&](const ShownMessage& m) {
      if (m.title == "Level Complete") frames_at_question = g.Form().State().Form.FrameCount;
    });
    g.boxes.Answer(mb::kYes);
    g.keys.Hold(vk::kUp);
    g.Form().Form_Load();
    EXPECT_TRUE(g.window.Printed().empty()) << "the title's prompt";
    EXPECT_EQ(g.files.Loads("/tmp/play.bmp"), 1);
    EXPECT_EQ(g.files.Loads("/game/Levels/1.bmp"), 0);
    EXPECT_EQ(g.files.Loads(std::string("/game/") + (c.wierd ? "Wierd" : "Real") + "/8.bmp"), 1);
    EXPECT_EQ(g.Form().State().Form.CollisionOn, c.collision);
    // Two cells ahead: the exit is reached in a few frames, then Yes shows the options.
    EXPECT_GT(frames_at_question, 0);
    EXPECT_LT(frames_at_question, 40);
    EXPECT_TRUE(g.Form().Controls()[g.Form().cmdStart].visible);
    g.Click(g.Form().cmdStart);
    EXPECT_EQ(g.files.Loads("/game/Levels/1.bmp"), 1);
  }
}

// Mouse turning through the scripted machine: the game holds the pointer
// only while the player plays (not under the map, the options or a box),
// and a sideways motion of N counts turns by N / 2 whole units.
TEST_F(GameFlow, MouseTurningHoldsThePointerInPlayAndTurnsByItsMotion) {
  form().State().Choices.mouse_turning = true;
  StartUp();
  EXPECT_FALSE(game.window.PointerCaptured()) << "held on the options screen";
  struct Seen {
    Integer frame;
    bool held;
    Integer angle;
  };
  std::vector<Seen> seen;
  game.pump.EachCall([&](long) {
    const Integer frame = form().State().Form.FrameCount;
    if (frame == 0 || (!seen.empty() && seen.back().frame == frame)) return;
    seen.push_back({frame, game.window.PointerCaptured(), form().State().Mod.Angle});
    switch (frame) {
      case 1: game.keys.MovePointer(75); break;          // 37 units, one count left over
      case 3: game.window.PressKey(vk::kM); break;        // the map: let go
      case 4: game.window.PressKey(vk::kM); break;        // play again: held
      case 5: game.keys.MovePointer(-75); break;          // with the count left over, 37 back
      case 6: game.keys.Hold(vk::kUp); break;             // on to the exit
      default: break;
    }
  });
  bool held_at_the_question = true;
  game.boxes.OnShow([&](const ShownMessage&) { held_at_the_question = game.window.PointerCaptured(); });
  game.Click(form().cmdStart);
  ASSERT_GE(seen.size(), 6u);
  EXPECT_TRUE(seen[0].held);
  EXPECT_EQ(seen[1].angle, 37);  // after frame 2's poll, not a multiple of 26
  EXPECT_TRUE(seen[2].held);
  EXPECT_FALSE(seen[3].held) << "held under the map";
  EXPECT_TRUE(seen[4].held) << "not held again once the map went";
  EXPECT_EQ(seen[5].angle, 0);
  EXPECT_FALSE(held_at_the_question);
}

// A tap shorter than a frame turns exactly one step: a key that went down
// and up again between two frames is held for the frame that follows, and
// for no more. Ten taps right, ten left, then on to the exit.
TEST_F(GameFlow, EachTapBetweenTwoFramesTurnsExactlyOneStep) {
  StartUp();
  std::vector<Integer> angles;  // after each frame, from the first
  game.pump.EachCall([&](long) {
    const Integer frame = form().State().Form.FrameCount;
    if (frame == 0 || static_cast<Integer>(angles.size()) >= frame) return;
    angles.push_back(form().State().Mod.Angle);
    if (frame <= 10) game.window.PressKey(vk::kRight);
    if (frame > 10 && frame <= 20) game.window.PressKey(vk::kLeft);
    if (frame == 21) game.keys.Hold(vk::kUp);
  });
  game.Click(form().cmdStart);
  ASSERT_GE(angles.size(), 21u);
  for (int frame = 1; frame <= 20; ++frame)
    EXPECT_EQ(angles[static_cast<std::size_t>(frame)], 26 * (frame <= 10 ? frame : 20 - frame)) << frame;
  EXPECT_EQ(angles[20], 0);
}

// S during play shows the options over the game: the pointer is let go
// until Start plays again, and a player who did not choose mouse turning
// never has it taken.
TEST_F(GameFlow, TheOptionsLetThePointerGoAndOnlyAChoiceTakesIt) {
  for (const bool chosen : {true, false}) {
    SCOPED_TRACE(chosen ? "mouse turning" : "no mouse turning");
    test::ScriptedGame g;
    test::InstallGameData(g.files, "/game");
    g.form->State().Choices.mouse_turning = chosen;
    g.pump.PostAt(1, [&] { g.window.PressKey(vk::kS); });
    g.form->Form_Load();
    std::vector<bool> held;
    g.pump.EachCall([&](long) {
      const Integer frame = g.form->State().Form.FrameCount;
      if (frame < 2 || frame > 4 || static_cast<int>(held.size()) > frame - 2) return;
      held.push_back(g.window.PointerCaptured());
      if (frame == 2) g.window.PressKey(vk::kS);
      if (frame == 4) g.keys.Hold(vk::kUp);
    });
    g.Click(g.form->cmdStart);
    EXPECT_EQ(held, (std::vector<bool>{chosen, false, false}));
  }
}

// S, Tab and the key that presses: Start has the focus at the first Tab of
// every visit to the options, and Enter presses it as Space does; a pad
// does the same with Start, the right shoulder and A.
TEST(GameFlowByKeys, STabAndEnterOrAPadsAStartAGameOnEveryVisit) {
  const PadKey start = *ToWindowKey(PadButton::kStart);
  const PadKey next = *ToWindowKey(PadButton::kRightShoulder);
  const PadKey a = *ToWindowKey(PadButton::kA);
  struct Case {
    const char* name;
    PadKey show, tab, press;
  };
  const Case cases[] = {
      {"Enter", {vk::kS, false}, {vk::kTab, false}, {vk::kReturn, false}},
      {"Space", {vk::kS, false}, {vk::kTab, false}, {vk::kSpace, false}},
      {"a pad", start, next, a},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScriptedGame g;
    test::InstallGameData(g.files, "/game");
    g.pump.PostAt(1, [&] { g.window.PressKey(c.show.virtual_key, c.show.shift); });
    g.form->Form_Load();
    int games = 0;
    g.form->SetStartListener([&] { ++games; });
    g.keys.Hold(vk::kUp);
    // The second visit comes with Yes: the focus Start had then is gone, so
    // the first Tab lands on Start again rather than on the style.
    g.boxes.Answer(mb::kYes);
    g.boxes.Answer(mb::kNo);
    g.window.PressKey(c.tab.virtual_key, c.tab.shift);
    EXPECT_EQ(g.form->Controls().Focus(), g.form->cmdStart);
    g.window.PressKey(c.press.virtual_key, c.press.shift);
    EXPECT_EQ(games, 1);
    g.window.PressKey(c.tab.virtual_key, c.tab.shift);
    EXPECT_EQ(g.form->Controls().Focus(), g.form->cmdStart);
    g.window.PressKey(c.press.virtual_key, c.press.shift);
    EXPECT_EQ(games, 2);
    EXPECT_TRUE(g.window.IsClosed());
  }
}

}  // namespace
}  // namespace mc
