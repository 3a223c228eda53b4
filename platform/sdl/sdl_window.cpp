#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <thread>

#include "platform/widgets/toolkit.h"

namespace mc {

namespace {

// Where the display does not say how often it refreshes.
constexpr int kFallbackRefreshHz = 60;

}  // namespace

SdlWindow::SdlWindow(SdlWindowPtr window, SdlRendererPtr renderer, const Font& font, const SdlOptions& options,
                     bool trust_vsync)
    : window_(std::move(window)),
      renderer_(std::move(renderer)),
      font_(font),
      options_(options),
      trust_vsync_(trust_vsync) {
  SDL_DisplayMode mode;
  int hz = kFallbackRefreshHz;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
  period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
  // The classic dialog grey shows wherever no picture is.
  surface_.SetFillColor(classic::kFace);
}

void SdlWindow::SetClientSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  surface_.Resize(width, height);
  if (!fullscreen_) SDL_SetWindowSize(window_.get(), width * options_.scale, height * options_.scale);
  SDL_RenderSetLogicalSize(renderer_.get(), width, height);
  SDL_RenderSetIntegerScale(renderer_.get(), SDL_TRUE);
  texture_.reset(
      SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height));
  dirty_ = true;
}

// Full screen on the desktop's own mode: the borderless window simply
// covers the display, which needs no window manager's help and changes no
// mode; the picture is scaled up by whole factors and centred.
void SdlWindow::SetFullscreen(bool on) {
  fullscreen_ = on;
  SDL_Rect bounds{0, 0, 0, 0};
  if (on && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_.get()), &bounds) == 0) {
    SDL_SetWindowPosition(window_.get(), bounds.x, bounds.y);
    SDL_SetWindowSize(window_.get(), bounds.w, bounds.h);
  } else {
    fullscreen_ = false;
    SDL_SetWindowSize(window_.get(), surface_.Width() * options_.scale, surface_.Height() * options_.scale);
    SDL_SetWindowPosition(window_.get(), left_px_, top_px_);
  }
  SDL_RaiseWindow(window_.get());
  dirty_ = true;
}

bool SdlWindow::ApplyExclusiveMode(const SDL_DisplayMode& mode) {
  SDL_DisplayMode wanted = mode;
  if (SDL_SetWindowDisplayMode(window_.get(), &wanted) != 0) return false;
  if (SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN) != 0) return false;
  fullscreen_ = true;
  dirty_ = true;
  return true;
}

void SdlWindow::Present() {
  dirty_ = false;
  if (!visible_ || IsClosed() || !texture_) return;
  // Only the pixels: the surface's background picture is not needed here.
  const Surface& drawn = surface_;
  compose_.Resize(drawn.Width(), drawn.Height());
  for (int y = 0; y < drawn.Height(); ++y) std::copy_n(drawn.Row(y), drawn.Width(), compose_.Row(y));
  if (overlay_) overlay_(compose_);
  SDL_UpdateTexture(texture_.get(), nullptr, compose_.Row(0), compose_.Width() * static_cast<int>(sizeof(Pixel)));
  Pace();
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
  SDL_RenderPresent(renderer_.get());
  ++presents_;
}

// One present per display refresh. Where the renderer waits for the
// refresh itself, the wait here stops a little short so as never to miss
// one; elsewhere (a virtual display) it is the only pacing there is.
void SdlWindow::Pace() {
  if (!options_.vsync) return;
  const auto slack = trust_vsync_ ? std::chrono::milliseconds(1) : std::chrono::milliseconds(0);
  const Clock::time_point due = last_present_ + period_ - slack;
  const Clock::time_point now = Clock::now();
  if (now < due) std::this_thread::sleep_until(due);
  last_present_ = std::max(Clock::now(), due);
}

void SdlWindow::SetCaption(const std::string& caption) { SDL_SetWindowTitle(window_.get(), caption.c_str()); }

void SdlWindow::SetPicture(Picture picture) {
  surface_.SetPicture(std::move(picture), false);
  print_y_ = 0;
  dirty_ = true;
}

void SdlWindow::Print(const std::string& line) {
  font_.DrawText(surface_, 0, print_y_, line, text_color_, {0, 0, surface_.Width(), surface_.Height()});
  print_y_ += font_.LineHeight();
  dirty_ = true;
}

void SdlWindow::Clear() {
  surface_.Clear();
  print_y_ = 0;
  dirty_ = true;
}

void SdlWindow::Show() {
  visible_ = true;
  SDL_ShowWindow(window_.get());
  SDL_RaiseWindow(window_.get());
  SDL_SetWindowInputFocus(window_.get());
  dirty_ = true;
}

void SdlWindow::Hide() {
  visible_ = false;
  SDL_HideWindow(window_.get());
}

void SdlWindow::Move(int left, int top, int width, int height) {
  left_px_ = TwipsToPixels(left);
  top_px_ = TwipsToPixels(top);
  if (!fullscreen_) SDL_SetWindowPosition(window_.get(), left_px_, top_px_);
  SetClientSize(TwipsToPixels(width), TwipsToPixels(height));
}

void SdlWindow::SetOverlay(std::function<void(Surface&)> paint) {
  overlay_ = std::move(paint);
  dirty_ = true;
}

void SdlWindow::OnClosed() {
  visible_ = false;
  // Leaving full screen gives the desktop its own mode back at once.
  SDL_SetWindowFullscreen(window_.get(), 0);
  SDL_HideWindow(window_.get());
}

}  // namespace mc
