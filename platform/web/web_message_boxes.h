#pragma once
// Message boxes in a browser: the backend-neutral MessageDialog drawn inside
// the canvas, over what the game shows, as on the desktop.

#include "platform/font.h"
#include "platform/message_boxes.h"
#include "platform/replay_boxes.h"
#include "platform/web/web_input.h"
#include "platform/web/web_window.h"

namespace mc {

class WebMessageBoxes final : public MessageBoxes, public ReplayBoxes {
 public:
  WebMessageBoxes(WebWindow& game, WebKeys& keys, const Font& font) : game_(game), keys_(keys), font_(font) {}

  int MsgBox(const std::string& text, int style, const std::string& title) override;
  void ShowForReplay(const std::string& text, int style, const std::string& title, long ms) override;

 private:
  WebWindow& game_;
  WebKeys& keys_;
  const Font& font_;
};

}  // namespace mc
