#pragma once
// The game's window in a browser: a 640 x 480 picture on our own page, which
// fits it to the page, crisp. Every frame waits for its turn before it
// reads its keys, as on the desktop, and a message box is drawn inside it,
// over everything.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/frame_pacer.h"
#include "platform/surface.h"
#include "platform/window_drawing.h"

namespace mc {

class WebWindow final : public DrawingWindow {
 public:
  // `fps` 0 paces nothing: frames as fast as they come.
  WebWindow(const Font& font, int fps);

  void Move(int left, int top, int width, int height) override;
  // Waits until the next frame is due, at the start of the frame, giving
  // the browser the time between frames; false when frames are not paced.
  bool WaitForFrame();
  // Through the page's pointer lock; the page lets go of it when the tab
  // loses the focus, and the browser does on Esc.
  void CapturePointer(bool captured) override;

 protected:
  void ShowCaption(const std::string& caption) override;
  void ShowOnMachine() override {}
  void HideOnMachine() override { ShowBlack(); }
  void ShowPicture(const Surface& shown) override;
  bool ShowScaled(const Surface& picture, int width, int height) override;

 private:
  void ShowBlack();
  // Converts `picture` to the canvas's RGBA and shows it.
  void ShowSurface(const Surface& picture);
  // The top-left `width` x `height` of `picture` in the canvas's RGBA, in
  // `rgba_`.
  void ConvertToRgba(const Surface& picture, int width, int height);

  std::vector<std::uint32_t> rgba_;
  FramePacer pacer_;
  bool pointer_held_ = false;
};

}  // namespace mc
