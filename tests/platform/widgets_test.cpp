/*
 * Tests the toolkit's text wrapping and the message dialog, measured with BlockFont's fixed
 * character width. The dialog tests check which keys and clicks give an answer, and how the
 * caption, icon, buttons and self-drawn title bar come out once painted.
 */
#include <gtest/gtest.h>

#include "platform/widgets/dialog.h"
#include "platform/keys.h"
#include "platform/message_boxes.h"
#include "platform/surface.h"
#include "platform/widgets/toolkit.h"

namespace mc {
namespace {

TEST(WrapText, BreaksAtSpacesWithinTheWidth) {
  BlockFont font;  // 6 pixels a character
  struct Case { std::string text; int width; std::vector<std::string> lines; };
  // Widths are counted at 6 pixels a character. "one two" is 42 pixels, so it fits in 60 but "one
  // two three" does not. The full 78 pixels fits exactly in 78, so a line as wide as the limit
  // still fits.
  const Case cases[] = {
      {"one two three", 60, {"one two", "three"}},
      {"one two three", 78, {"one two three"}},
      {"unbreakable", 12, {"unbreakable"}},  // a word wider than the line stands alone
      {"", 50, {""}},
      {"a b", 6, {"a", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapText(font, c.text, c.width), c.lines) << c.text;
}

TEST(MessageDialog, KeysAnswerAsOnTheDesktop) {
  BlockFont font;
  struct Case { int style; std::vector<int> keys; int answer; };
  // Return answers with the focused button, which starts on the first one (Yes); Escape gives No.
  // Tab or Right moves the focus to No, and Left brings it back. Y and N answer directly. A Stop
  // box ignores N and Q and only answers Ok on Space.
  const Case cases[] = {
      {mb::kYesNo + mb::kQuestion, {vk::kReturn}, mb::kYes},
      {mb::kYesNo + mb::kQuestion, {vk::kEscape}, mb::kNo},
      {mb::kYesNo + mb::kQuestion, {vk::kTab, vk::kReturn}, mb::kNo},
      {mb::kYesNo + mb::kQuestion, {vk::kRight, vk::kSpace}, mb::kNo},
      {mb::kYesNo + mb::kQuestion, {vk::kRight, vk::kLeft, vk::kReturn}, mb::kYes},
      {mb::kYesNo + mb::kQuestion, {vk::kN}, mb::kNo},
      {mb::kYesNo + mb::kQuestion, {vk::kY}, mb::kYes},
      {mb::kInformation, {vk::kReturn}, mb::kOk},
      {mb::kInformation, {vk::kEscape}, mb::kOk},
      {mb::kStop, {vk::kN, 'Q', vk::kSpace}, mb::kOk},
  };
  for (const Case& c : cases) {
    MessageDialog dialog(font, "Text", c.style, "Title");
    std::optional<int> answer;
    for (int key : c.keys) {
      // Every key but the last must leave the dialog unanswered, so a case also proves that its
      // earlier keys only moved the focus.
      ASSERT_FALSE(answer) << "answered before the last key";
      answer = dialog.KeyDown(key, false);
    }
    EXPECT_EQ(answer, std::optional<int>(c.answer)) << "style " << c.style;
  }
}

TEST(MessageDialog, ClicksAnswerOnlyWhenReleasedOnTheSameButton) {
  BlockFont font;
  MessageDialog dialog(font, "Again?", mb::kYesNo + mb::kQuestion, "Level Complete");
  const Rect yes = dialog.Buttons().WindowRect(0);
  const Rect no = dialog.Buttons().WindowRect(1);
  // Pressing on Yes and releasing on No gives nothing. Pressing and releasing at two different
  // points inside No answers No.
  dialog.MouseDown(yes.x + 3, yes.y + 3);
  EXPECT_EQ(dialog.MouseUp(no.x + 3, no.y + 3), std::nullopt);
  dialog.MouseDown(no.x + 3, no.y + 3);
  EXPECT_EQ(dialog.MouseUp(no.x + 5, no.y + 5), std::optional<int>(mb::kNo));
}

TEST(MessageDialog, CaptionIconAndLayout) {
  BlockFont font;
  struct Case { int style; std::string title; std::string caption; int icon; int buttons; };
  const Case cases[] = {
      {mb::kStop, "", "Mazecaster", mb::kStop, 1},
      {mb::kYesNo + mb::kQuestion, "Level Complete", "Level Complete", mb::kQuestion, 2},
      {mb::kInformation, "Thanks 4 Playing!", "Thanks 4 Playing!", mb::kInformation, 1},
      {mb::kOkOnly, "", "Mazecaster", 0, 1},
  };
  // A 300-character word cannot be broken, so it stretches the dialog; the layout checks below
  // must hold even then.
  const std::string long_text(300, 'x');
  for (const Case& c : cases) {
    MessageDialog dialog(font, "Some words " + long_text + " and more words", c.style, c.title);
    EXPECT_EQ(dialog.Caption(), c.caption);
    EXPECT_EQ(dialog.Icon(), c.icon);
    EXPECT_EQ(dialog.Buttons().Count(), c.buttons);
    Surface canvas(dialog.Width(), dialog.Height());
    dialog.Paint(canvas);
    // Buttons sit inside the box, below the text.
    for (int id = 0; id < c.buttons; ++id) {
      const Rect b = dialog.Buttons().WindowRect(id);
      EXPECT_LE(b.Right(), dialog.Width());
      EXPECT_LE(b.Bottom(), dialog.Height());
    }
    const Rect icon = dialog.IconArea();
    if (c.icon) {
      // A drawn icon changes the centre of its area away from the plain face colour. Styles
      // without an icon (kOkOnly) are not checked.
      EXPECT_NE(canvas.Row(icon.y + icon.h / 2)[icon.x + icon.w / 2], classic::kFace);
    }
    // Its own title bar, with the caption in it: no window manager draws one.
    const Rect bar = dialog.TitleBar();
    // Two pixels in from the bar's right edge is expected to be the bar's dark blue, not the
    // caption.
    EXPECT_EQ(canvas.Row(bar.y + 1)[bar.Right() - 2], MakePixel(0, 0, 128));
    int caption_pixels = 0;
    for (int y = bar.y; y < bar.Bottom(); ++y)
      for (int x = bar.x; x < bar.Right(); ++x) caption_pixels += canvas.Row(y)[x] == MakePixel(255, 255, 255);
    // At least 8 white pixels a character is taken as proof that the caption text was drawn into
    // the bar.
    EXPECT_GE(caption_pixels, static_cast<int>(c.caption.size()) * 8);
    EXPECT_LE(bar.y + bar.h, icon.y);
  }
}

}  // namespace
}  // namespace mc
