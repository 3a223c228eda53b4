#pragma once
// The message box: its layout, look and keyboard and mouse behaviour, apart
// from the window it is shown in, so that it can be tried headless.

#include <optional>
#include <string>

#include "platform/font.h"
#include "platform/message_boxes.h"
#include "platform/widgets/toolkit.h"

namespace mc {

class Surface;

class MessageDialog {
 public:
  MessageDialog(const Font& font, const std::string& text, int style, const std::string& title);
  // The buttons' handlers point back at the dialog.
  MessageDialog(const MessageDialog&) = delete;
  MessageDialog& operator=(const MessageDialog&) = delete;

  const std::string& Caption() const { return caption_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Icon() const { return icon_; }  // mb::kStop, kQuestion, kInformation or 0
  // Where the icon and the title bar are drawn, in the box's pixels.
  const Rect& IconArea() const { return icon_at_; }
  Rect TitleBar() const;

  // The answer once a button has been chosen.
  std::optional<int> KeyDown(int virtualKey, bool shift);
  void MouseDown(int x, int y) { buttons_.MouseDown(x, y); }
  std::optional<int> MouseUp(int x, int y);
  // The answer to give when the box's window is closed from the desktop.
  int CloseAnswer() const { return cancel_answer_; }
  // The first button's answer (Yes, or OK), wherever the focus is: a
  // gamepad's A, which always means yes.
  int AcceptAnswer() const { return accept_answer_; }

  void Paint(Surface& surface) const;
  // The button ids, in order (OK; or Yes, No), for tests.
  const ControlSet& Buttons() const { return buttons_; }

 private:
  const Font& font_;
  std::string caption_;
  std::vector<std::string> lines_;
  int icon_ = 0;
  int width_ = 0;
  int height_ = 0;
  Rect icon_at_;
  int text_x_ = 0;
  int text_y_ = 0;
  int cancel_answer_ = 0;
  int accept_answer_ = 0;
  ControlSet buttons_;
  std::optional<int> clicked_;
};

// The three message box icons, 32 x 32, drawn at (x, y).
void DrawMessageIcon(Surface& surface, int x, int y, int icon);

}  // namespace mc
