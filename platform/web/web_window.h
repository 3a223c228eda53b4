#pragma once
// The game's window in a browser: a 640 x 480 picture on our own page, which
// fits it to the page, crisp. Every frame waits for its turn before it
// reads its keys, as on the desktop, and a message box is drawn inside it,
// over everything. While it waits, smooth motion draws the view on each of
// the page's refreshes (requestAnimationFrame).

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
  // `fps` 0 paces nothing: frames as fast as they come. `smooth` false
  // (?smooth=0): nothing is drawn between frames.
  WebWindow(const Font& font, int fps, bool smooth);

  void Move(int left, int top, int width, int height) override;
  // Waits until the next frame is due, at the start of the frame, giving
  // the browser the time between frames; false when frames are not paced.
  bool WaitForFrame();
  // Through the page's pointer lock; the page lets go of it when the tab
  // loses the focus, and the browser does on Esc.
  void CapturePointer(bool captured) override;
  double RefreshShare() const override;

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
  // The page's refreshes until the frame `due` is due, each drawing the
  // view between frames.
  void DrawOnRefreshes(FramePacer::Time due);

  std::vector<std::uint32_t> rgba_;
  FramePacer pacer_;
  bool pointer_held_ = false;
  bool smooth_ = true;
  FramePacer::Time last_due_{0};     // when the last frame was due
  double refresh_ms_ = 1000.0 / 60;  // the page's refresh period, as measured
};

}  // namespace mc
