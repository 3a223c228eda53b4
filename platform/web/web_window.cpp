#include "platform/web/web_window.h"

#include <algorithm>
#include <cmath>

#include "platform/web/web_page.h"
#include "platform/message_boxes.h"

namespace mc {

WebWindow::WebWindow(const Font& font, int fps) : DrawingWindow(font), pacer_(fps) {
  DrawingSurface().Resize(640, 480);
  SetCaption(kGameName);
}

void WebWindow::ShowPicture(const Surface& shown) { ShowSurface(shown); }

void WebWindow::CapturePointer(bool captured) {
  // Asked every frame of play: the page hears only the changes.
  if (captured == pointer_held_) return;
  pointer_held_ = captured;
  web::HoldPointer(captured);
}

void WebWindow::ShowSurface(const Surface& picture) {
  const int width = picture.Width(), height = picture.Height();
  rgba_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::uint8_t* out = rgba_.data();
  for (int y = 0; y < height; ++y) {
    const Pixel* row = picture.Row(y);
    for (int x = 0; x < width; ++x, out += 4) {
      out[0] = static_cast<std::uint8_t>(row[x] >> 16);
      out[1] = static_cast<std::uint8_t>(row[x] >> 8);
      out[2] = static_cast<std::uint8_t>(row[x]);
      out[3] = 255;
    }
  }
  web::ShowFrame(rgba_.data(), width, height);
}

void WebWindow::ShowBlack() {
  const Surface& drawing = Drawing().Drawing();
  ShowSurface(Surface(drawing.Width(), drawing.Height(), MakePixel(0, 0, 0)));
}

bool WebWindow::WaitForFrame() {
  if (!pacer_.Paces()) return false;
  const auto now = [] { return FramePacer::Time(static_cast<long long>(web::NowMs() * 1e6)); };
  const FramePacer::Time due = pacer_.Next(now());
  const double wait_ms = static_cast<double>((due - now()).count()) / 1e6;
  if (wait_ms >= 1) web::Sleep(static_cast<int>(wait_ms));
  return true;
}

void WebWindow::ShowCaption(const std::string& caption) { web::SetCaption(caption); }

void WebWindow::Move(int /*left*/, int /*top*/, int width, int height) {
  // The page places the canvas; the game decides its size.
  DrawingSurface().Resize(std::max(1, TwipsToPixels(width)), std::max(1, TwipsToPixels(height)));
  MarkDirty();
}

}  // namespace mc
