#pragma once
// Message boxes on SDL: drawn by the backend-neutral MessageDialog inside
// the game's own window, centred over what it shows, with their own frame
// and title bar. No window of their own: nothing for a window manager to
// misplace or leave undecorated, nothing that can outlive its use.

#include "platform/font.h"
#include "platform/message_boxes.h"
#include "platform/replay_boxes.h"
#include "platform/sdl/sdl_gamepads.h"
#include "platform/sdl/sdl_window.h"

namespace mc {

class SdlMessageBoxes final : public MessageBoxes, public ReplayBoxes {
 public:
  SdlMessageBoxes(SdlWindow& game, const Font& font, SdlGamepads& pads, PlayerKeys& player)
      : game_(game), font_(font), pads_(pads), player_(player) {}

  int MsgBox(const std::string& text, int style, const std::string& title) override;
  void ShowForReplay(const std::string& text, int style, const std::string& title, long ms) override;

 private:
  SdlWindow& game_;
  const Font& font_;
  SdlGamepads& pads_;
  PlayerKeys& player_;  // the volume's keys work while a box is up
};

}  // namespace mc
