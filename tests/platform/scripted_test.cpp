#include "platform/scripted/scripted.h"

#include <gtest/gtest.h>

#include "platform/font.h"

namespace mc {
namespace {

TEST(ScriptedPump, RunsPostedAndScheduledEventsAtTheirCall) {
  ScriptedPump pump;
  std::vector<std::string> log;
  pump.PostAt(3, [&] { log.push_back("third"); });
  pump.Post([&] {
    log.push_back("first");
    pump.Post([&] { log.push_back("posted by a handler"); });
  });
  pump.DoEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  pump.DoEvents();
  pump.DoEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "posted by a handler", "third"}));
  EXPECT_TRUE(pump.Idle());
}

TEST(ScriptedPump, HandlersMayPumpAgain) {
  ScriptedPump pump;
  int inner_calls = 0;
  pump.Post([&] {
    pump.PostAt(2, [&] { ++inner_calls; });
    pump.DoEvents();  // a nested loop's pump
  });
  pump.DoEvents();
  EXPECT_EQ(inner_calls, 1);
  EXPECT_EQ(pump.Calls(), 2);
}

TEST(ScriptedKeys, HeldKeysHaveTheHeldBitAndScriptsRunPollByPoll) {
  ScriptedKeys keys;
  keys.Hold(vk::kUp);
  EXPECT_TRUE(IsKeyHeld(keys, vk::kUp));
  EXPECT_LT(keys.GetKeyState(vk::kUp), 0);
  EXPECT_FALSE(IsKeyHeld(keys, vk::kDown));
  keys.ScriptPolls(vk::kLeft, {true, false, true});
  EXPECT_TRUE(IsKeyHeld(keys, vk::kLeft));
  EXPECT_FALSE(IsKeyHeld(keys, vk::kLeft));
  EXPECT_TRUE(IsKeyHeld(keys, vk::kLeft));
  EXPECT_FALSE(IsKeyHeld(keys, vk::kLeft));  // script spent: nothing held
  EXPECT_EQ(keys.Polls(vk::kLeft), 4);
}

TEST(ScriptedMessageBoxes, AnswersFromTheListAndRecordsEachBox) {
  ScriptedMessageBoxes boxes;
  boxes.Answer(mb::kYes);
  EXPECT_EQ(boxes.MsgBox("Hello", mb::kInformation, ""), mb::kOk);  // keeps the answer for the question
  EXPECT_EQ(boxes.MsgBox("Again?", mb::kYesNo + mb::kQuestion, "Level Complete"), mb::kYes);
  EXPECT_EQ(boxes.MsgBox("Again?", mb::kYesNo + mb::kQuestion, "Level Complete"), mb::kNo);
  EXPECT_EQ(boxes.MsgBox("Bye", mb::kInformation, ""), mb::kOk);
  ASSERT_EQ(boxes.Shown().size(), 4u);
  EXPECT_EQ(boxes.Shown()[3].style, 64);
}

// The headless window is the players' window without a screen: printed text
// lands in its pixels, line under line, and a present shows it with the
// controls painted over it, as the desktop and the browser compose.
TEST(ScriptedWindow, PrintsIntoItsPixelsAndPresentsThemComposed) {
  BlockFont font;
  ScriptedWindow window(font);
  window.Move(0, 0, 100 * kTwipsPerPixel, 40 * kTwipsPerPixel);
  const Pixel face = window.DrawingSurface().Row(0)[0];
  const Pixel green = MakePixel(0, 255, 0), red = MakePixel(255, 0, 0);
  window.SetTextColor(green);
  window.Print(" ");
  window.Print("ab");
  window.SetOverlay({[] { return true; }, [&](Surface& s) { s.SetPixel(8, 18, red); }, {}});
  window.Show();
  window.Present();

  // The second line's glyph cells, one a character; the blank line prints nothing.
  const Surface& shown = window.Shown();
  ASSERT_EQ(shown.Width(), 100);
  const int line = BlockFont::kHeight;
  for (const int column : {0, 1}) {
    const int left = column * BlockFont::kAdvance;
    EXPECT_EQ(shown.Row(line + 3)[left + 1], green) << column;
    EXPECT_EQ(shown.Row(line + 10)[left + 4], green) << column;
    EXPECT_EQ(shown.Row(line + 3)[left], face) << column;  // the gap between letters
  }
  EXPECT_EQ(shown.Row(4)[2], face);
  EXPECT_EQ(shown.Row(18)[8], red);  // the overlay goes over the text
  EXPECT_EQ(window.DrawingSurface().Row(18)[8], green);  // and never into the drawing

  // A clear takes the text away and printing starts at the top again.
  window.Clear();
  window.Print("a");
  window.Present();
  EXPECT_EQ(window.Shown().Row(line + 3)[1], face);
  EXPECT_EQ(window.Shown().Row(3)[1], green);
  EXPECT_EQ(window.Presents(), 2);
}

// A hidden window shows nothing, but the game's presents are still counted.
TEST(ScriptedWindow, AHiddenWindowShowsNothing) {
  BlockFont font;
  ScriptedWindow window(font);
  window.Print("x");
  window.Present();
  EXPECT_EQ(window.Shown().Width(), 0);
  EXPECT_EQ(window.Presents(), 1);
}

// A picture drawn between frames in place of the drawing's own view
// reaches the screen, enlarged, alone or under a hint that leaves the view
// to be seen; the controls, a map or a box over the view keep the frame's
// picture, and nothing is drawn between frames under them.
TEST(ScriptedWindow, APictureBetweenFramesShowsWhereTheViewCanBeSeen) {
  const Pixel frame_colour = MakePixel(10, 20, 30), between_colour = MakePixel(200, 100, 0);
  const Pixel mark = MakePixel(255, 0, 0);
  struct Case {
    const char* name;
    bool overlay_shows, overlay_hides_view, box;
    bool drawn;  // whether the drawing between frames runs
  };
  const Case cases[] = {
      {"nothing over the view", false, false, false, true},
      {"a hint in a corner", true, false, false, true},
      {"the controls or the map", true, true, false, false},
      {"a box", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlockFont font;
    ScriptedWindow window(font);
    Presenter presenter(window, window, {});
    window.UsePresenter(presenter);
    window.Move(0, 0, 64 * kTwipsPerPixel, 48 * kTwipsPerPixel);
    const Surface frame(32, 24, frame_colour);  // the frame's view
    Surface between(64, 48, between_colour);    // its top-left 32 x 24 is the view
    window.SetOverlay({[&] { return c.overlay_shows; }, [&](Surface& s) { s.SetPixel(1, 1, mark); },
                       [&] { return c.overlay_hides_view; }});
    const Surface box(8, 8, mark);
    if (c.box) window.SetBox(&box);
    window.Show();
    int runs = 0;
    presenter.ShowFrame({frame, 32, 24, 2}, [&](double) {
      ++runs;
      return &between;
    });
    EXPECT_EQ(window.RefreshBetweenFrames(0.5), c.drawn);
    EXPECT_EQ(runs, c.drawn ? 1 : 0);
    if (!c.drawn) continue;
    const Surface& shown = window.Shown();
    ASSERT_EQ(shown.Width(), 64);
    EXPECT_EQ(shown.Row(47)[63], between_colour);
    EXPECT_EQ(shown.Row(1)[1], c.overlay_shows ? mark : between_colour);
  }
}

}  // namespace
}  // namespace mc
