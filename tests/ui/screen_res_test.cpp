/*
 * Tests ScreenRes against scripted display modes and message boxes. ChangeRes looks for the first
 * listed mode matching width, height and depth, asks the modes object to switch to it, and reports
 * the result code in a box. SaveCurrentRes records the desktop width, and RestoreOriginalRes later
 * switches back for some widths only. Each case builds fresh fakes, so the recorded changes and
 * shown boxes start empty.
 */
#include "display/screen_res.h"

#include <gtest/gtest.h>

#include "platform/scripted/scripted.h"

namespace mc {
namespace {

// Fields go in the order width, height, bits per pixel, refresh rate, so each case reads as one
// table row.
DisplayMode Mode(int w, int h, int bits, int hz) { return {w, h, bits, hz}; }

TEST(ScreenRes, AppliesTheFirstListedMatchAndSaysHowItWent) {
  struct Case { int code; int style; std::string text; };
  const Case cases[] = {
      {0, 64, "The display settings change was successful"},
      {1, 32, "The computer must be restarted in order for the graphics mode to work"},
      {-1, 16, "The display driver failed the specified graphics mode"},
      {-2, 16, "The graphics mode is not supported"},
      {-3, 16, "Unable to write settings to the registry"},
      {-4, 16, "An invalid set of flags was passed in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ScriptedDisplayModes modes;
    // Only the last two modes are 640x480 at 16 bits. The one at index 2 (72 Hz) comes first, so
    // it is chosen over the 60 Hz one at index 3.
    modes.modes = {Mode(800, 600, 16, 60), Mode(640, 480, 32, 60), Mode(640, 480, 16, 72), Mode(640, 480, 16, 60)};
    modes.change_result = c.code;
    ScriptedMessageBoxes boxes;
    ScreenRes res(modes, boxes);
    res.ChangeRes(640, 480, 16);
    ASSERT_EQ(modes.changes.size(), 1u);
    EXPECT_EQ(modes.changes[0], Mode(640, 480, 16, 72));  // the lowest-numbered match
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, c.text);
    EXPECT_EQ(boxes.Shown()[0].style, c.style);
    EXPECT_EQ(boxes.Shown()[0].title, "");
  }
}

TEST(ScreenRes, NoMatchOrAnUnknownCodeShowsNothing) {
  ScriptedDisplayModes modes;
  modes.modes = {Mode(1920, 1080, 24, 60), Mode(640, 480, 24, 60)};
  ScriptedMessageBoxes boxes;
  ScreenRes res(modes, boxes);
  res.ChangeRes(640, 480, 16);
  EXPECT_TRUE(modes.changes.empty());
  modes.modes.push_back(Mode(640, 480, 16, 60));
  // A code outside the table's range of 1 to -4 still leaves a change made but shows no box.
  modes.change_result = 5;
  res.ChangeRes(640, 480, 16);
  EXPECT_EQ(modes.changes.size(), 1u);
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST(ScreenRes, DepthIsComparedInItsLow16Bits) {
  ScriptedDisplayModes modes;
  // The low 16 bits of 0x10010 are 0x0010, which is 16, so this mode matches.
  modes.modes = {Mode(640, 480, 0x10010, 60)};
  ScriptedMessageBoxes boxes;
  ScreenRes res(modes, boxes);
  res.ChangeRes(640, 480, 16);
  EXPECT_EQ(modes.changes.size(), 1u);
}

TEST(ScreenRes, RestoresOnly800And1024WideDesktops) {
  struct Case { int desktop; std::optional<DisplayMode> restored; };
  // Only desktops 800 or 1024 wide are switched back, to their 600- and 768-high 16-bit modes.
  const Case cases[] = {
      {800, Mode(800, 600, 16, 60)}, {1024, Mode(1024, 768, 16, 60)}, {1280, std::nullopt}, {640, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desktop);
    ScriptedDisplayModes modes;
    modes.desktop_width = c.desktop;
    modes.modes = {Mode(640, 480, 16, 60), Mode(800, 600, 16, 60), Mode(1024, 768, 16, 60)};
    ScriptedMessageBoxes boxes;
    ScreenRes res(modes, boxes);
    res.SaveCurrentRes();
    EXPECT_EQ(res.OldScreenWidth(), c.desktop);
    res.ChangeRes(640, 480, 16);
    // Restoring goes by the width SaveCurrentRes recorded, not the desktop's width at restore
    // time.
    modes.desktop_width = 640;  // what the switch made of the desktop does not count
    res.RestoreOriginalRes();
    EXPECT_EQ(modes.changes.size(), c.restored ? 2u : 1u);
    if (c.restored) {
      EXPECT_EQ(modes.changes.back(), *c.restored);
    }
  }
}

}  // namespace
}  // namespace mc
