#include "platform/web/web_window.h"

#include <algorithm>
#include <cmath>

#include "platform/web/web_page.h"
#include "platform/message_boxes.h"

namespace mc {

namespace {

Display::Time PageNow() { return Display::Time(static_cast<long long>(web::NowMs() * 1e6)); }
double ToMs(Display::Time time) { return static_cast<double>(time.count()) / 1e6; }

}  // namespace

WebWindow::WebWindow(const Font& font) : DrawingWindow(font) {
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
  ConvertToRgba(picture, picture.Width(), picture.Height());
  web::ShowFrame(reinterpret_cast<const std::uint8_t*>(rgba_.data()), picture.Width(), picture.Height());
}

bool WebWindow::ShowScaled(const Surface& picture, int width, int height) {
  // Only the view crosses to the page, a quarter of the window's pixels,
  // and the page enlarges it: converting and copying the whole window was
  // half of a timedemo's time.
  ConvertToRgba(picture, width, height);
  web::ShowEnlarged(reinterpret_cast<const std::uint8_t*>(rgba_.data()), width, height, Drawing().Width(),
                    Drawing().Height());
  return true;
}

void WebWindow::ConvertToRgba(const Surface& picture, int width, int height) {
  rgba_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::uint32_t* out = rgba_.data();
  for (int y = 0; y < height; ++y) {
    const Pixel* row = picture.Row(y);
    // 0x00RRGGBB to the bytes R, G, B, 255: one word, little-endian.
    for (int x = 0; x < width; ++x)
      *out++ = 0xFF000000u | ((row[x] >> 16) & 0xFFu) | (row[x] & 0xFF00u) | ((row[x] & 0xFFu) << 16);
  }
}

void WebWindow::ShowBlack() {
  ShowSurface(Surface(Drawing().Width(), Drawing().Height(), MakePixel(0, 0, 0)));
}

Display::Time WebWindow::Now() const { return PageNow(); }

void WebWindow::SleepUntil(Time at) {
  const double wait_ms = ToMs(at - PageNow());
  if (wait_ms >= 1) web::Sleep(static_cast<int>(wait_ms));
}

Display::Time WebWindow::WaitForRefresh(Time /*at*/) {
  const double at = web::WaitForRefresh();
  if (last_refresh_ >= 0 && at - last_refresh_ > 2 && at - last_refresh_ < 60)
    refresh_ms_ += (at - last_refresh_ - refresh_ms_) / 8;
  last_refresh_ = at;
  return PageNow();
}

void WebWindow::ShowCaption(const std::string& caption) { web::SetCaption(caption); }

void WebWindow::Move(int /*left*/, int /*top*/, int width, int height) {
  // The page places the canvas; the game decides its size.
  DrawingSurface().Resize(std::max(1, TwipsToPixels(width)), std::max(1, TwipsToPixels(height)));
  MarkDirty();
}

}  // namespace mc
