#pragma once
// The game's window in a browser: a 640 x 480 picture on our own page, which
// fits it to the page, crisp. Every present waits for its frame's turn, as
// on the desktop, and a message box is drawn inside it, over everything.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/frame_pacer.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "platform/window_drawing.h"

namespace mc {

class WebWindow final : public WindowBase {
 public:
  // `fps` 0 paces nothing: frames as fast as they come.
  WebWindow(const Font& font, int fps);

  // Something changed since the last present, and the window can show it.
  bool NeedsPresent() const { return dirty_ && on_screen_; }
  void MarkDirty() { dirty_ = true; }
  // How many times the window has presented: the pump's sign that the
  // browser had control already.
  long Presents() const { return presents_; }

  // A message box to draw over everything, centred, or nullptr for none.
  // A hidden window shows for the box, black behind it. While the box is
  // up the caption is the box's title.
  void SetBox(const Surface* box, const std::string& title = "");
  // Where the box's top-left corner is, in window pixels.
  int BoxLeft() const;
  int BoxTop() const;

  void SetCaption(const std::string& caption) override;
  void SetPicture(Picture picture) override;
  void SetTextColor(Pixel color) override { drawing_.SetTextColor(color); }
  void Print(const std::string& line) override;
  void Clear() override;
  void Show() override;
  void Hide() override;
  void Move(int left, int top, int width, int height) override;
  int TwipsPerPixelX() const override { return kTwipsPerPixel; }
  int TwipsPerPixelY() const override { return kTwipsPerPixel; }
  Surface& DrawingSurface() override { return drawing_.Drawing(); }
  void Present() override;
  void SetOverlay(Overlay overlay) override;
  void Invalidate() override { dirty_ = true; }

 protected:
  void OnClosed() override;

 private:
  void Pace();
  void ShowBlack();
  // Converts `picture` to the canvas's RGBA and shows it.
  void ShowSurface(const Surface& picture);

  WindowDrawing drawing_;
  std::vector<std::uint8_t> rgba_;
  Overlay overlay_;
  const Surface* box_ = nullptr;
  std::string caption_;
  bool shown_for_box_ = false;
  bool dirty_ = true;
  bool on_screen_ = false;
  long presents_ = 0;
  FramePacer pacer_;
};

}  // namespace mc
