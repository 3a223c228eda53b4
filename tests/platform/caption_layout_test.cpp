#include <gtest/gtest.h>

#include "platform/surface.h"
#include "platform/widgets/toolkit.h"

namespace mc {
namespace {

// A frame at (40, 30) holding the control under test at (10, 20), so the
// layout is in window pixels, containers included.
struct Framed {
  ControlSet controls;
  int id = kNoControl;
  Framed(ControlKind kind, const std::string& caption, int w, int h) {
    Control frame;
    frame.kind = ControlKind::kFrame;
    frame.rect = {40, 30, 300, 200};
    const int container = controls.Add(frame);
    Control c;
    c.kind = kind;
    c.caption = caption;
    c.rect = {10, 20, w, h};
    c.container = container;
    id = controls.Add(c);
  }
};

TEST(CaptionLayout, FitsExactlyWhereTheCaptionShowsWhole) {
  BlockFont font;  // 6 pixels a character, lines 13 apart
  struct Case { const char* what; ControlKind kind; std::string caption; int w, h; bool fits; };
  const Case cases[] = {
      // Beside the 13-pixel box and a 3-pixel gap.
      {"option, exact width", ControlKind::kOptionButton, "abcde", 16 + 30, 13, true},
      {"option, a pixel short", ControlKind::kOptionButton, "abcde", 16 + 29, 13, false},
      {"option, lower than a line", ControlKind::kOptionButton, "abcde", 100, 12, false},
      {"check box, exact width", ControlKind::kCheckBox, "abcde", 16 + 30, 13, true},
      {"check box, a pixel short", ControlKind::kCheckBox, "abcde", 16 + 29, 13, false},
      // Wrapped lines, each a line height tall.
      {"label, two lines", ControlKind::kLabel, "aa bb cc", 30, 26, true},
      {"label, a pixel too low for the second line", ControlKind::kLabel, "aa bb cc", 30, 25, false},
      {"label, a word wider than the label", ControlKind::kLabel, "abcdef", 30, 40, false},
      // Nine pixels in from each end of the top edge.
      {"frame, exact width", ControlKind::kFrame, "abcde", 18 + 30, 40, true},
      {"frame, a pixel short", ControlKind::kFrame, "abcde", 18 + 29, 40, false},
      // Inside the bevel and the default button's outline: 3 pixels a side.
      {"button, exact size", ControlKind::kCommandButton, "OK", 6 + 12, 6 + 13, true},
      {"button, a pixel narrow", ControlKind::kCommandButton, "OK", 6 + 11, 6 + 13, false},
      {"button, a pixel low", ControlKind::kCommandButton, "OK", 6 + 12, 6 + 12, false},
  };
  for (const Case& c : cases) {
    const Framed framed(c.kind, c.caption, c.w, c.h);
    EXPECT_EQ(framed.controls.LayOutCaption(framed.id, font).Fits(), c.fits) << c.what;
  }
}

TEST(CaptionLayout, ThePainterWritesWhereTheLayoutSays) {
  // Inside the room, text-coloured pixels belong to the caption's box and to
  // nothing else; and there are some, at the box's first character.
  BlockFont font;
  struct Case { ControlKind kind; int w; };
  const Case cases[] = {{ControlKind::kFrame, 90}, {ControlKind::kLabel, 40},  // a label of two lines
                        {ControlKind::kOptionButton, 90}, {ControlKind::kCheckBox, 90},
                        {ControlKind::kCommandButton, 80}};
  for (const auto [kind, w] : cases) {
    const Framed framed(kind, "Ab cd ef gh", w, 40);
    const CaptionLayout layout = framed.controls.LayOutCaption(framed.id, font);
    Surface canvas(400, 300, MakePixel(1, 2, 3));
    framed.controls.Paint(canvas, font);
    const Rect& room = layout.room;
    int inside = 0;
    for (int y = room.y; y < room.Bottom(); ++y)
      for (int x = room.x; x < room.Right(); ++x) {
        if (canvas.Row(y)[x] != classic::kText) continue;
        ++inside;
        EXPECT_TRUE(layout.text.Contains(x, y)) << "kind " << static_cast<int>(kind) << ": text at (" << x << ", "
                                                << y << ") outside the caption's box";
      }
    EXPECT_GT(inside, 0) << "kind " << static_cast<int>(kind) << ": no caption drawn";
    // BlockFont fills a 4 x 8 cell from one pixel in and three down.
    EXPECT_EQ(canvas.Row(layout.text.y + 3)[layout.text.x + 1], classic::kText) << "kind " << static_cast<int>(kind);
  }
}

}  // namespace
}  // namespace mc
