#pragma once
// Message boxes on SDL: each a small window of its own, modal over the
// game's window, drawn and answered by the backend-neutral MessageDialog.

#include <SDL.h>

#include "platform/font.h"
#include "platform/message_boxes.h"
#include "platform/sdl/sdl_window.h"

namespace mc {

class SdlMessageBoxes final : public MessageBoxes {
 public:
  SdlMessageBoxes(SdlWindow& game, const Font& font) : game_(game), font_(font) {}
  // The icon the boxes' windows show; owned by the caller.
  void SetIcon(SDL_Surface* icon) { icon_ = icon; }

  int MsgBox(const std::string& text, int style, const std::string& title) override;

 private:
  SdlWindow& game_;
  const Font& font_;
  SDL_Surface* icon_ = nullptr;
};

}  // namespace mc
