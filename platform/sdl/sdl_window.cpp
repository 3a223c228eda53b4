#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <thread>

#include "platform/sdl/sdl_x11.h"

namespace mc {

SdlWindow::SdlWindow(SdlWindowPtr window, SdlRendererPtr renderer, const Font& font, const SdlOptions& options)
    : window_(std::move(window)),
      renderer_(std::move(renderer)),
      options_(options),
      shape_(options.window ? Shape::kWindow : Shape::kScreen),
      drawing_(font),
      pacer_(options.vsync ? options.fps : 0) {
  caption_ = SDL_GetWindowTitle(window_.get());
}

SdlWindow::~SdlWindow() {
  view_texture_.reset();
  texture_.reset();
  renderer_.reset();
  if (destroyed_) DestroyGoneWindow(window_.release());
}

void SdlWindow::SetClientSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  drawing_.Drawing().Resize(width, height);
  SDL_RenderSetLogicalSize(renderer_.get(), width, height);
  SDL_RenderSetIntegerScale(renderer_.get(), SDL_TRUE);
  texture_.reset(
      SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height));
  if (shape_ != Shape::kExclusive) ApplyShape(shape_);
  dirty_ = true;
}

void SdlWindow::ToggleFullscreen() { ApplyShape(shape_ == Shape::kWindow ? Shape::kScreen : Shape::kWindow); }

void SdlWindow::ApplyShape(Shape shape) {
  if (destroyed_) return;
  SDL_Window* w = window_.get();
  if (shape_ == Shape::kExclusive && shape != Shape::kExclusive) {
    // Leaving the exclusive mode gives the desktop its own mode back.
    SDL_SetWindowFullscreen(w, 0);
    placed_ = false;
  }
  const int display = std::max(0, SDL_GetWindowDisplayIndex(w));
  const bool desktop_full_screen = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (shape == Shape::kWindow && desktop_full_screen) SDL_SetWindowFullscreen(w, 0);
  if (shape == Shape::kWindow) {
    const Surface& drawing = drawing_.Drawing();
    const int width = drawing.Width() * options_.scale, height = drawing.Height() * options_.scale;
    // Centred on the screen when it first becomes a window; after that a
    // new size keeps its centre where the player left it.
    SDL_Rect screen{0, 0, 0, 0}, around{0, 0, 0, 0};
    SDL_GetDisplayBounds(display, &screen);
    if (placed_ && shape_ == Shape::kWindow) {
      SDL_GetWindowPosition(w, &around.x, &around.y);
      SDL_GetWindowSize(w, &around.w, &around.h);
    } else {
      around = screen;
    }
    SDL_SetWindowBordered(w, SDL_TRUE);
    SDL_SetWindowSize(w, width, height);
    SDL_SetWindowPosition(w, std::max(screen.x, around.x + (around.w - width) / 2),
                          std::max(screen.y, around.y + (around.h - height) / 2));
  } else if (!CoversScreenItself()) {
    // The compositor's own full screen, at the desktop's own mode.
    if (!desktop_full_screen) SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    // The whole screen at the desktop's own mode: a borderless window over
    // the display, which needs no window manager's help and changes no mode.
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(display, &bounds) == 0) {
      SDL_SetWindowBordered(w, SDL_FALSE);
      SDL_SetWindowPosition(w, bounds.x, bounds.y);
      SDL_SetWindowSize(w, bounds.w, bounds.h);
    }
  }
  if (shape_ != shape && on_screen_) SDL_RaiseWindow(w);
  shape_ = shape;
  dirty_ = true;
}

bool SdlWindow::ApplyExclusiveMode(const SDL_DisplayMode& mode) {
  if (destroyed_) return false;
  SDL_DisplayMode wanted = mode;
  if (SDL_SetWindowDisplayMode(window_.get(), &wanted) != 0) return false;
  if (SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN) != 0) return false;
  shape_ = Shape::kExclusive;
  SDL_Rect bounds{0, 0, mode.w, mode.h};
  SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_.get())), &bounds);
  CoverScreenArea(window_.get(), {bounds.x, bounds.y, mode.w, mode.h});
  dirty_ = true;
  return true;
}

void SdlWindow::SetBox(const Surface* box, const std::string& title) {
  box_ = box;
  dirty_ = true;
  SDL_SetWindowTitle(window_.get(), box ? title.c_str() : caption_.c_str());
  if (box && !on_screen_) {
    shown_for_box_ = true;
    ShowNow();
  } else if (!box && shown_for_box_) {
    shown_for_box_ = false;
    HideNow();
  }
}

SDL_Point SdlWindow::BoxOrigin() const {
  if (!box_) return {0, 0};
  const WindowDrawing::Point at = drawing_.BoxOrigin(*box_);
  return {at.x, at.y};
}

void SdlWindow::Present() {
  dirty_ = false;
  if (!on_screen_ || destroyed_ || !texture_) return;
  const Surface& shown = drawing_.Compose(overlay_, box_, shown_for_box_);
  SDL_UpdateTexture(texture_.get(), nullptr, shown.Row(0), shown.Width() * static_cast<int>(sizeof(Pixel)));
  ShowTexture(texture_.get());
}

void SdlWindow::PresentScaled(const Surface& picture, int width, int height) {
  const bool part_alone = on_screen_ && !destroyed_ && !box_ && !shown_for_box_ &&
                          !(overlay_.showing && overlay_.showing()) && ScalesToFill(picture, width, height, drawing_.Drawing());
  if (!part_alone) return Present();
  // Only that part crosses to the renderer, which does the scaling (on the
  // graphics card, where there is one).
  dirty_ = false;
  int texture_width = 0, texture_height = 0;
  if (view_texture_) SDL_QueryTexture(view_texture_.get(), nullptr, nullptr, &texture_width, &texture_height);
  if (!view_texture_ || texture_width != width || texture_height != height)
    view_texture_.reset(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height));
  if (!view_texture_) return Present();
  SDL_UpdateTexture(view_texture_.get(), nullptr, picture.Row(0), picture.Width() * static_cast<int>(sizeof(Pixel)));
  ShowTexture(view_texture_.get());
}

void SdlWindow::ShowTexture(SDL_Texture* texture) {
  Pace();
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), texture, nullptr, nullptr);
  SDL_RenderPresent(renderer_.get());
  ++presents_;
}

// Every present waits for its frame's turn: the game's pace is set here,
// not by how often the display refreshes.
void SdlWindow::Pace() {
  const FramePacer::Time now = Clock::now().time_since_epoch();
  const FramePacer::Time due = pacer_.Next(now);
  if (due > now) std::this_thread::sleep_until(Clock::time_point(std::chrono::duration_cast<Clock::duration>(due)));
}

void SdlWindow::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (!box_) SDL_SetWindowTitle(window_.get(), caption.c_str());
}

void SdlWindow::SetPicture(Picture picture) {
  drawing_.SetPicture(std::move(picture));
  dirty_ = true;
}

void SdlWindow::Print(const std::string& line) {
  drawing_.Print(line);
  dirty_ = true;
}

void SdlWindow::Clear() {
  drawing_.Clear();
  dirty_ = true;
}

void SdlWindow::Show() { ShowNow(); }

void SdlWindow::Hide() { HideNow(); }

void SdlWindow::ShowNow() {
  on_screen_ = true;
  placed_ = true;
  dirty_ = true;
  if (destroyed_) return;
  AnswerForGoneWindow(window_.get());
  SDL_ShowWindow(window_.get());
  SDL_RaiseWindow(window_.get());
  SDL_SetWindowInputFocus(window_.get());
}

void SdlWindow::HideNow() {
  on_screen_ = false;
  if (destroyed_) return;
  AnswerForGoneWindow(window_.get());
  SDL_HideWindow(window_.get());
}

void SdlWindow::Move(int /*left*/, int /*top*/, int width, int height) {
  // Where the window goes is the desktop's and the player's business; the
  // game decides its size.
  SetClientSize(TwipsToPixels(width), TwipsToPixels(height));
}

void SdlWindow::SetOverlay(Overlay overlay) {
  overlay_ = std::move(overlay);
  dirty_ = true;
}

void SdlWindow::OnClosed() {
  // Leaving an exclusive mode gives the desktop its own mode back at once.
  if (shape_ == Shape::kExclusive && !destroyed_) SDL_SetWindowFullscreen(window_.get(), 0);
  shown_for_box_ = false;
  HideNow();
}

}  // namespace mc
