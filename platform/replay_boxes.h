#pragma once
// Boxes a watched replay shows: the demo answers them, the watcher only sees
// them stand as long as they stood in the session. Apart from the game's
// MessageBoxes, which the game itself never asks to show a box it does not
// wait on.

#include <string>

namespace mc {

class ReplayBoxes {
 public:
  virtual ~ReplayBoxes() = default;
  // Shows a box for about `ms`, answered by the demo rather than the player.
  virtual void ShowForReplay(const std::string& text, int style, const std::string& title, long ms) = 0;
};

}  // namespace mc
