#pragma once
// Recording the desktop's width at start, switching the display to a mode
// from its list, and reporting how the switch went.

#include "core/numeric.h"
#include "platform/display_modes.h"
#include "platform/message_boxes.h"

namespace mc {

class ScreenRes {
 public:
  ScreenRes(DisplayModes& modes, MessageBoxes& boxes) : modes_(modes), boxes_(boxes) {}

  // Records the desktop width; called once, before the first switch.
  void SaveCurrentRes();
  // Applies the first listed mode of this width, height and depth and shows
  // the outcome in a message box; without such a mode nothing happens.
  void ChangeRes(Integer width, Integer height, Integer bits);
  // Brings an 800 or 1024 pixel wide desktop back to its mode at the end of
  // the game; other widths are left as they are.
  void RestoreOriginalRes();

  Integer OldScreenWidth() const { return old_screen_width_; }

 private:
  DisplayModes& modes_;
  MessageBoxes& boxes_;
  Integer old_screen_width_ = 0;
};

}  // namespace mc
