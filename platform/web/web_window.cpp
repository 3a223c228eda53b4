#include "platform/web/web_window.h"

#include <algorithm>
#include <cmath>

#include "platform/web/web_page.h"
#include "platform/message_boxes.h"
#include "platform/widgets/toolkit.h"

namespace mc {

WebWindow::WebWindow(const Font& font, int fps) : drawing_(font), caption_(kGameName), pacer_(fps) {
  drawing_.Drawing().Resize(640, 480);
}

void WebWindow::SetBox(const Surface* box, const std::string& title) {
  box_ = box;
  dirty_ = true;
  web::SetCaption(box ? title : caption_);
  if (box && !on_screen_) {
    shown_for_box_ = true;
    on_screen_ = true;
  } else if (!box && shown_for_box_) {
    shown_for_box_ = false;
    on_screen_ = false;
    ShowBlack();
  }
}

int WebWindow::BoxLeft() const { return box_ ? drawing_.BoxOrigin(*box_).x : 0; }
int WebWindow::BoxTop() const { return box_ ? drawing_.BoxOrigin(*box_).y : 0; }

void WebWindow::Present() {
  dirty_ = false;
  if (!on_screen_) return;
  const Surface& shown = drawing_.Compose(overlay_, box_, shown_for_box_);
  Pace();
  ShowSurface(shown);
  ++presents_;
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
  Surface black(drawing_.Drawing().Width(), drawing_.Drawing().Height(), MakePixel(0, 0, 0));
  ShowSurface(black);
}

// Every present waits for its frame's turn, giving the browser the time
// between frames.
void WebWindow::Pace() {
  const auto now = [] { return FramePacer::Time(static_cast<long long>(web::NowMs() * 1e6)); };
  const FramePacer::Time due = pacer_.Next(now());
  const double wait_ms = static_cast<double>((due - now()).count()) / 1e6;
  if (wait_ms >= 1) web::Sleep(static_cast<int>(wait_ms));
}

void WebWindow::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (!box_) web::SetCaption(caption);
}

void WebWindow::SetPicture(Picture picture) {
  drawing_.SetPicture(std::move(picture));
  dirty_ = true;
}

void WebWindow::Print(const std::string& line) {
  drawing_.Print(line);
  dirty_ = true;
}

void WebWindow::Clear() {
  drawing_.Clear();
  dirty_ = true;
}

void WebWindow::Show() {
  on_screen_ = true;
  dirty_ = true;
}

void WebWindow::Hide() {
  on_screen_ = false;
  ShowBlack();
}

void WebWindow::Move(int /*left*/, int /*top*/, int width, int height) {
  // The page places the canvas; the game decides its size.
  drawing_.Drawing().Resize(std::max(1, TwipsToPixels(width)), std::max(1, TwipsToPixels(height)));
  dirty_ = true;
}

void WebWindow::SetOverlay(Overlay overlay) {
  overlay_ = std::move(overlay);
  dirty_ = true;
}

void WebWindow::OnClosed() {
  shown_for_box_ = false;
  Hide();
}

}  // namespace mc
