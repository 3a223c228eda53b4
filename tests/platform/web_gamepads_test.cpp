// The browser's gamepads: the standard mapping's buttons take the meanings
// the desktop's pads have, and the d-pad and stick hold the arrows. The
// page's events are made here as its listeners make them.

#include "platform/web/web_gamepads.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/keys.h"

namespace mc {
namespace {

web::PageEvent Button(int index, bool down) { return {web::EventKind::kPadButton, index, down ? 1 : 0}; }
web::PageEvent Stick(int direction, bool pushed) { return {web::EventKind::kPadStick, direction, pushed ? 1 : 0}; }

TEST(WebGamepads, StandardButtonsPressTheDesktopPadsKeys) {
  struct Case {
    int index;
    std::optional<int> key;
    bool shift;
  };
  const Case cases[] = {
      {0, vk::kSpace, false},  // A
      {1, std::nullopt, false},  // B answers boxes only
      {2, std::nullopt, false},  // X
      {3, vk::kC, false},      // Y
      {4, vk::kTab, true},     // left shoulder
      {5, vk::kTab, false},    // right shoulder
      {6, std::nullopt, false},  // triggers
      {7, std::nullopt, false},
      {8, vk::kEscape, false},  // Back
      {9, vk::kS, false},       // Start
      {10, std::nullopt, false},  // stick clicks
      {11, std::nullopt, false},
      {12, vk::kUp, false},
      {13, vk::kDown, false},
      {14, vk::kLeft, false},
      {15, vk::kRight, false},
      {16, std::nullopt, false},  // home
      {17, std::nullopt, false},  // past the mapping
      {-1, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const std::optional<PadKey> key = WindowKeyOf(Button(c.index, true));
    ASSERT_EQ(key.has_value(), c.key.has_value());
    if (!key) continue;
    EXPECT_EQ(key->virtual_key, *c.key);
    EXPECT_EQ(key->shift, c.shift);
  }
  // The stick only holds: it presses nothing.
  EXPECT_FALSE(WindowKeyOf(Stick(0, true)));
}

TEST(WebGamepads, BoxesAreAnsweredByAAndB) {
  EXPECT_EQ(ToBoxAnswer(*StandardPadButton(0)), PadAnswer::kAccept);
  EXPECT_EQ(ToBoxAnswer(*StandardPadButton(1)), PadAnswer::kCancel);
  EXPECT_EQ(ToBoxAnswer(*StandardPadButton(9)), PadAnswer::kNone);
}

TEST(WebGamepads, TheDpadAndTheStickHoldArrowsUntilReleased) {
  WebPads pads;
  pads.Apply(Button(12, true));  // d-pad up
  pads.Apply(Stick(3, true));    // stick right: walk and turn at once
  EXPECT_TRUE(pads.HoldsArrow(vk::kUp));
  EXPECT_TRUE(pads.HoldsArrow(vk::kRight));
  EXPECT_FALSE(pads.HoldsArrow(vk::kLeft));
  EXPECT_FALSE(pads.HoldsArrow(vk::kSpace));
  EXPECT_TRUE(pads.Held(12));

  pads.Apply(Stick(0, true));  // the stick up too: released from one, still held by the other
  pads.Apply(Button(12, false));
  EXPECT_TRUE(pads.HoldsArrow(vk::kUp));
  pads.Apply(Stick(0, false));
  pads.Apply(Stick(3, false));
  EXPECT_FALSE(pads.HoldsArrow(vk::kUp));
  EXPECT_FALSE(pads.HoldsArrow(vk::kRight));

  // Buttons that are no arrow hold none; indices off the mapping are ignored.
  pads.Apply(Button(0, true));
  pads.Apply(Button(99, true));
  pads.Apply(Stick(7, true));
  for (const int arrow : {vk::kUp, vk::kDown, vk::kLeft, vk::kRight}) EXPECT_FALSE(pads.HoldsArrow(arrow));
  EXPECT_TRUE(pads.Held(0));
  EXPECT_FALSE(pads.Held(99));
}

}  // namespace
}  // namespace mc
