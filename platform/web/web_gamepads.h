#pragma once
// Gamepads in a browser, through the Gamepad API's standard mapping. The
// page only reports what changed on a pad (a button by its standard index,
// the left stick pushed past its dead zone one way or back); what a button
// means is the table every backend shares (platform/gamepad_keys.h).

#include <bitset>
#include <optional>

#include "platform/gamepad_keys.h"
#include "platform/web/web_page.h"

namespace mc {

// The standard mapping's buttons: 0 A, 1 B, 2 X, 3 Y, 4 and 5 the
// shoulders, 6 and 7 the triggers, 8 Back, 9 Start, 10 and 11 the sticks'
// clicks, 12 to 15 the d-pad (up, down, left, right), 16 the pad's own
// home button.
inline constexpr int kStandardPadButtons = 17;
std::optional<PadButton> StandardPadButton(int index);

// The key press a pad event stands for in the game's window, if any: a
// button going down presses its key and going up releases it; the stick
// only holds arrows, which walking polls, and presses nothing.
std::optional<PadKey> WindowKeyOf(const web::PageEvent& event);

// What the pads hold now, as their events tell it.
class WebPads {
 public:
  void Apply(const web::PageEvent& event);
  // Whether a d-pad or the left stick holds the arrow key's direction.
  bool HoldsArrow(int virtualKey) const;
  bool Held(int standardIndex) const;
  // How far the right stick stands sideways, -1 (left) to 1 (right).
  double RightStickShare() const { return right_x_ / 1000.0; }

 private:
  int right_x_ = 0;  // thousandths, as the page reports it
  std::bitset<kStandardPadButtons> buttons_;
  std::bitset<4> stick_;  // up, down, left, right: the page's order
};

}  // namespace mc
