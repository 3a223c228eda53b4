#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cstdio>

#include "platform/sdl/sdl_x11.h"

namespace mc {

SdlWindow::SdlWindow(SdlWindowPtr window, SdlRendererPtr renderer, const Font& font, const SdlOptions& options)
    : DrawingWindow(font),
      window_(std::move(window)),
      renderer_(std::move(renderer)),
      options_(options),
      shape_(options.window ? Shape::kWindow : Shape::kScreen),
      window_size_(options.window_size) {
  SetCaption(SDL_GetWindowTitle(window_.get()));
  // SDL's software renderer is a layer over the window's own pixels that
  // scales pixel by pixel and clears the whole window every frame; our own
  // scaling writes the picture there in one pass and leaves the borders be.
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
    renderer_.reset();
    framebuffer_ = SDL_GetWindowSurface(window_.get()) != nullptr;
    if (!framebuffer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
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
  DrawingSurface().Resize(width, height);
  if (!framebuffer_) {
    SDL_RenderSetLogicalSize(renderer_.get(), width, height);
    SDL_RenderSetIntegerScale(renderer_.get(), options_.integer_scale ? SDL_TRUE : SDL_FALSE);
    texture_.reset(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height));
  }
  if (shape_ != Shape::kExclusive) ApplyShape(shape_);
  MarkDirty();
}

namespace {

// How long the desktop may take to answer the game's own size or shape: a
// window manager places and sizes a new window within a few frames.
constexpr std::chrono::milliseconds kDesktopAnswerTime{1000};

}  // namespace

void SdlWindow::Resized(int width, int height) {
  if (shape_ != Shape::kWindow || destroyed_) return;
  const Uint32 flags = SDL_GetWindowFlags(window_.get());
  // A maximised window is the desktop's size, not one the player chose.
  if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) return;
  // The first size after the game's own size or shape, if it comes soon, is
  // the desktop's answer: the size asked for, or a tiling manager's tile,
  // or the whole output a compositor leaves full screen at. It is the
  // window's size for now, but not one the player chose.
  const bool desktops_answer = answer_awaited_ && Clock::now() - asked_at_ < kDesktopAnswerTime;
  answer_awaited_ = false;
  const WindowSize size{width, height};
  if (size == asked_size_ || (window_size_ && size == *window_size_)) return;
  if (desktops_answer) return;
  window_size_ = size;
  if (player_resized_) player_resized_(size);
}

void SdlWindow::CapturePointer(bool captured) {
  pointer_wanted_ = captured;
  const bool focused = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_INPUT_FOCUS) != 0;
  const bool hold = captured && focused && !destroyed_;
  if (hold == HoldsPointer()) return;
  if (SDL_SetRelativeMouseMode(hold ? SDL_TRUE : SDL_FALSE) != 0 && hold && !pointer_refusal_said_) {
    // The keys still turn; the player learns why the mouse does not.
    std::fprintf(stderr, "mazecaster: the pointer cannot be taken for turning here: %s\n", SDL_GetError());
    pointer_refusal_said_ = true;
  }
}

void SdlWindow::SetPlaying(bool playing) {
  playing_ = playing;
  ShowPointerWhereWanted(false);
}

void SdlWindow::PointerMoved() { ShowPointerWhereWanted(true); }

void SdlWindow::ShowPointerWhereWanted(bool moved) {
  if (destroyed_) return;
  // Over the options or a box the pointer is there to click with; it comes
  // back when the player reaches for it, not the moment they appear.
  const bool something_to_click = ViewHidden();
  bool hidden = SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE;
  if (!something_to_click) hidden = FullScreen() || playing_;
  else if (moved) hidden = false;
  SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
}

void SdlWindow::FocusLost() {
  // The next frame takes it again once the window has the focus back.
  if (HoldsPointer()) SDL_SetRelativeMouseMode(SDL_FALSE);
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
    const Surface& drawing = Drawing().Drawing();
    // The player's own size once they have made one, at least the picture's.
    const int width = window_size_ ? std::max(drawing.Width(), window_size_->width) : drawing.Width() * options_.scale;
    const int height =
        window_size_ ? std::max(drawing.Height(), window_size_->height) : drawing.Height() * options_.scale;
    asked_size_ = {width, height};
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
    // The player may make it any size from the picture's own up, or
    // maximise it: the picture follows.
    SDL_SetWindowMinimumSize(w, drawing.Width(), drawing.Height());
    SDL_SetWindowResizable(w, SDL_TRUE);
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
      SDL_SetWindowResizable(w, SDL_FALSE);
      SDL_SetWindowBordered(w, SDL_FALSE);
      SDL_SetWindowPosition(w, bounds.x, bounds.y);
      SDL_SetWindowSize(w, bounds.w, bounds.h);
    }
  }
  if (shape_ != shape && OnScreen()) SDL_RaiseWindow(w);
  shape_ = shape;
  asked_at_ = Clock::now();
  answer_awaited_ = true;
  ShowPointerWhereWanted(false);
  MarkDirty();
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
  MarkDirty();
  return true;
}

void SdlWindow::ShowPicture(const Surface& shown) {
  if (framebuffer_) {
    ShowOnFramebuffer(shown, shown.Width(), shown.Height());
    return;
  }
  if (!texture_) return;
  SDL_UpdateTexture(texture_.get(), nullptr, shown.Row(0), shown.Width() * static_cast<int>(sizeof(Pixel)));
  ShowTexture(texture_.get());
}

bool SdlWindow::ShowScaled(const Surface& picture, int width, int height) {
  if (framebuffer_) return ShowOnFramebuffer(picture, width, height);
  // Only that part crosses to the renderer, which does the scaling (on the
  // graphics card, where there is one).
  int texture_width = 0, texture_height = 0;
  if (view_texture_) SDL_QueryTexture(view_texture_.get(), nullptr, nullptr, &texture_width, &texture_height);
  if (!view_texture_ || texture_width != width || texture_height != height)
    view_texture_.reset(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height));
  if (!view_texture_) return false;
  SDL_UpdateTexture(view_texture_.get(), nullptr, picture.Row(0), picture.Width() * static_cast<int>(sizeof(Pixel)));
  ShowTexture(view_texture_.get());
  return true;
}

void SdlWindow::ShowTexture(SDL_Texture* texture) {
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), texture, nullptr, nullptr);
  SDL_RenderPresent(renderer_.get());
}

Placement SdlWindow::PlaceOn(int width, int height) const {
  return PlacePicture(Drawing().Width(), Drawing().Height(), width, height,
                      options_.integer_scale ? ScaleRule::kWhole : ScaleRule::kFit);
}

namespace {

// What was written, as the window's rectangles to send: one a run of rows,
// or the whole picture where so many would cost more than they save.
std::vector<SDL_Rect> RectsOf(const std::vector<Rect>& written, const SDL_Rect& at) {
  constexpr std::size_t kMostRects = 16;
  if (written.size() > kMostRects) return {at};
  std::vector<SDL_Rect> rects;
  for (const Rect& r : written) rects.push_back({at.x + r.x, at.y + r.y, r.w, r.h});
  return rects;
}

}  // namespace

bool SdlWindow::ShowOnFramebuffer(const Surface& picture, int width, int height) {
  SDL_Surface* screen = SDL_GetWindowSurface(window_.get());
  if (!screen || width <= 0) return false;
  const Placement place = PlaceOn(screen->w, screen->h);
  const bool whole_window = screen != drawn_screen_ || !(place == drawn_place_);
  if (whole_window) {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    shown_.Forget();
  }
  const SDL_Rect screen_rect{0, 0, screen->w, screen->h};
  SDL_Rect at{place.rect.x, place.rect.y, place.rect.w, place.rect.h};
  const bool fits = at.x >= 0 && at.y >= 0 && at.x + at.w <= screen->w && at.y + at.h <= screen->h;
  const Uint32 format = screen->format->format;
  std::vector<SDL_Rect> sent;
  if (fits && (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888)) {
    // The game's pixels are the screen's: written in place, no copy after,
    // and only what changed.
    if (SDL_MUSTLOCK(screen)) SDL_LockSurface(screen);
    const std::size_t pitch = static_cast<std::size_t>(screen->pitch) / sizeof(Pixel);
    Pixel* origin = static_cast<Pixel*>(screen->pixels) + static_cast<std::size_t>(at.y) * pitch + static_cast<std::size_t>(at.x);
    const auto written =
        ScalePicture(picture, width, height, at.w, at.h, origin, pitch, &shown_.Changes(picture, width, height));
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    sent = RectsOf(written, at);
  } else {
    // A screen of another depth (a 16-bit mode), or smaller than the
    // picture: enlarged here, then converted and clipped by SDL.
    shown_.Forget();
    scaled_.Resize(place.rect.w, place.rect.h);
    ScalePicture(picture, width, height, at.w, at.h, scaled_.Row(0), static_cast<std::size_t>(scaled_.Width()));
    SdlSurfacePtr source(SDL_CreateRGBSurfaceWithFormatFrom(scaled_.Row(0), scaled_.Width(), scaled_.Height(), 32,
                                                            scaled_.Width() * static_cast<int>(sizeof(Pixel)),
                                                            SDL_PIXELFORMAT_RGB888));
    if (!source || SDL_BlitSurface(source.get(), nullptr, screen, &at) != 0) return false;
    SDL_Rect shown;
    if (SDL_IntersectRect(&at, &screen_rect, &shown)) sent = {shown};
  }
  // Only what changed goes to the screen, unless the borders are new too.
  if (whole_window) sent = {screen_rect};
  if (!sent.empty()) SDL_UpdateWindowSurfaceRects(window_.get(), sent.data(), static_cast<int>(sent.size()));
  drawn_screen_ = screen;
  drawn_place_ = place;
  return true;
}

PicturePoint SdlWindow::ToDrawing(int x, int y) const {
  // A renderer maps the mouse into its logical size itself.
  if (!framebuffer_) return {x, y};
  int width = 0, height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  return ToPicture(PlaceOn(width, height), x, y);
}

void SdlWindow::Exposed() {
  drawn_screen_ = nullptr;
  MarkDirty();
}

double SdlWindow::RefreshRate() const {
  if (options_.refresh > 0) return options_.refresh;
  SDL_DisplayMode mode;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
  if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;  // a display that does not say (a virtual one)
}

void SdlWindow::ShowCaption(const std::string& caption) { SDL_SetWindowTitle(window_.get(), caption.c_str()); }

void SdlWindow::ShowOnMachine() {
  placed_ = true;
  asked_at_ = Clock::now();
  answer_awaited_ = true;
  if (destroyed_) return;
  AnswerForGoneWindow(window_.get());
  SDL_ShowWindow(window_.get());
  SDL_RaiseWindow(window_.get());
  SDL_SetWindowInputFocus(window_.get());
}

void SdlWindow::HideOnMachine() {
  if (destroyed_) return;
  AnswerForGoneWindow(window_.get());
  SDL_HideWindow(window_.get());
}

void SdlWindow::Move(int /*left*/, int /*top*/, int width, int height) {
  // Where the window goes is the desktop's and the player's business; the
  // game decides its size.
  SetClientSize(TwipsToPixels(width), TwipsToPixels(height));
}

void SdlWindow::OnClosed() {
  // Leaving an exclusive mode gives the desktop its own mode back at once.
  if (shape_ == Shape::kExclusive && !destroyed_) SDL_SetWindowFullscreen(window_.get(), 0);
  DrawingWindow::OnClosed();
}

}  // namespace mc
