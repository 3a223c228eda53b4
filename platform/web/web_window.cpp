#include "platform/web/web_window.h"

#include <algorithm>
#include <cmath>

#include "platform/web/web_page.h"
#include "platform/message_boxes.h"

namespace mc {

namespace {

FramePacer::Time PageNow() { return FramePacer::Time(static_cast<long long>(web::NowMs() * 1e6)); }
double ToMs(FramePacer::Time time) { return static_cast<double>(time.count()) / 1e6; }

}  // namespace

WebWindow::WebWindow(const Font& font, int fps, bool smooth) : DrawingWindow(font), pacer_(fps), smooth_(smooth) {
  DrawingSurface().Resize(640, 480);
  SetCaption(kGameName);
}

void WebWindow::ShowPicture(const Surface& shown) { ShowSurface(shown, shown.Width(), shown.Height(), 1); }

bool WebWindow::ShowScaled(const Surface& picture, int width, int height) {
  // The drawing is the part enlarged by a whole factor (ScalesToFill): the
  // canvas keeps the drawing's size, so the page fits it as always.
  ShowSurface(picture, width, height, Drawing().Drawing().Width() / width);
  return true;
}

void WebWindow::ShowSurface(const Surface& picture, int width, int height, int factor) {
  const int out_width = width * factor;
  rgba_.resize(static_cast<std::size_t>(out_width) * static_cast<std::size_t>(height * factor) * 4);
  std::uint8_t* out = rgba_.data();
  for (int y = 0; y < height * factor; ++y) {
    const Pixel* row = picture.Row(y / factor);
    for (int x = 0; x < out_width; ++x, out += 4) {
      const Pixel pixel = row[x / factor];
      out[0] = static_cast<std::uint8_t>(pixel >> 16);
      out[1] = static_cast<std::uint8_t>(pixel >> 8);
      out[2] = static_cast<std::uint8_t>(pixel);
      out[3] = 255;
    }
  }
  web::ShowFrame(rgba_.data(), out_width, height * factor);
}

void WebWindow::ShowBlack() {
  const Surface& drawing = Drawing().Drawing();
  const Surface black(drawing.Width(), drawing.Height(), MakePixel(0, 0, 0));
  ShowSurface(black, black.Width(), black.Height(), 1);
}

double WebWindow::RefreshShare() const {
  if (!smooth_ || !pacer_.Paces()) return 1.0;
  return std::min(1.0, refresh_ms_ * pacer_.FramesPerSecond() / 1000.0);
}

bool WebWindow::WaitForFrame() {
  if (!pacer_.Paces()) return false;
  const FramePacer::Time due = pacer_.Next(PageNow());
  if (DrawsBetweenFrames()) DrawOnRefreshes(due);
  last_due_ = due;
  const double wait_ms = ToMs(due - PageNow());
  if (wait_ms >= 1) web::Sleep(static_cast<int>(wait_ms));
  return true;
}

void WebWindow::DrawOnRefreshes(FramePacer::Time due) {
  const double period_ms = 1000.0 / pacer_.FramesPerSecond();
  // Only between two frames in a row: after a pause the last pose is old.
  if (last_due_.count() == 0 || ToMs(due - last_due_) >= 2 * period_ms) return;
  for (double last_refresh = -1;;) {
    // A refresh that would come within a quarter of one of the frame is
    // the frame's own.
    if (ToMs(due - PageNow()) < refresh_ms_ * 1.25) return;
    const double at = web::WaitForRefresh();
    // The period, as the refreshes come: a 60, 120 or 144 Hz screen.
    if (last_refresh >= 0 && at - last_refresh > 2 && at - last_refresh < 60)
      refresh_ms_ += (at - last_refresh - refresh_ms_) / 8;
    last_refresh = at;
    if (ToMs(due - PageNow()) < refresh_ms_ / 4) return;
    // As on the desktop: a refresh shows the view one refresh further on
    // than the time since the last frame.
    const double fraction = (ToMs(PageNow() - last_due_) + refresh_ms_) / period_ms;
    DrawBetweenFrames(std::min(1.0, fraction));
  }
}

void WebWindow::ShowCaption(const std::string& caption) { web::SetCaption(caption); }

void WebWindow::Move(int /*left*/, int /*top*/, int width, int height) {
  // The page places the canvas; the game decides its size.
  DrawingSurface().Resize(std::max(1, TwipsToPixels(width)), std::max(1, TwipsToPixels(height)));
  MarkDirty();
}

}  // namespace mc
