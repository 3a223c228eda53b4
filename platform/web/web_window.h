#pragma once
// The game's window in a browser: a 640 x 480 picture on our own page, which
// fits it to the page, crisp. A message box is drawn inside it, over
// everything. It is the presenter's display too: the page's clock, and the
// page's refreshes (requestAnimationFrame), on which smooth motion draws
// while a frame waits for its turn.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/presenter.h"
#include "platform/surface.h"
#include "platform/window_drawing.h"

namespace mc {

class WebWindow final : public DrawingWindow, public Display {
 public:
  explicit WebWindow(const Font& font);

  void Move(int left, int top, int width, int height) override;
  // Through the page's pointer lock; the page lets go of it when the tab
  // loses the focus, and the browser does on Esc.
  void CapturePointer(bool captured) override;

  // Display: the time between frames is the browser's.
  Time Now() const override;
  void SleepUntil(Time at) override;
  double RefreshRate() const override { return 1000.0 / refresh_ms_; }
  // The page's next refresh, whenever it comes; its period is measured as
  // the refreshes come: a 60, 120 or 144 Hz screen.
  Time WaitForRefresh(Time at) override;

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
  bool pointer_held_ = false;
  double refresh_ms_ = 1000.0 / 60;  // the page's refresh period, as measured
  double last_refresh_ = -1;         // when the page last refreshed, on its clock
};

}  // namespace mc
