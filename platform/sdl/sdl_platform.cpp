#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <sys/prctl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <list>
#include <thread>
#include <unordered_map>

#include "platform/dialog.h"
#include "platform/sdl/sdl_picture_files.h"
#include "platform/surface.h"

namespace mc {

namespace {

using Clock = std::chrono::steady_clock;

// The twips of a pixel on a 96 dots-per-inch display, which the game's
// layout is designed for.
constexpr int kTwipsPerPixel = 15;
// The classic user-interface font is 8 points at 96 dots per inch: 11 pixels.
constexpr int kUiFontPixels = 11;
// An empty pump call gives the processor away for this long, as a desktop's
// own message pump does, so busy title loops neither strobe nor burn a core.
constexpr auto kIdleYield = std::chrono::microseconds(50);
constexpr int kFallbackRefreshHz = 60;
constexpr Pixel kDialogGrey = MakePixel(192, 192, 192);

struct SdlSurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

// Virtual key codes from SDL's key symbols: letters and digits are their
// upper-case characters, the rest as the desktop numbers them.
int ToVirtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
  switch (key) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN: case SDLK_KP_ENTER: return 13;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL: case SDLK_RCTRL: return 17;
    case SDLK_LALT: case SDLK_RALT: return 18;
    case SDLK_PAUSE: return 19;
    case SDLK_ESCAPE: return vk::kEscape;
    case SDLK_SPACE: return 32;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return vk::kLeft;
    case SDLK_UP: return vk::kUp;
    case SDLK_RIGHT: return vk::kRight;
    case SDLK_DOWN: return vk::kDown;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    default: return 0;
  }
}

SDL_Scancode ToScancode(int virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (virtualKey - 'A'));
  if (virtualKey >= '1' && virtualKey <= '9') return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (virtualKey - '1'));
  switch (virtualKey) {
    case '0': return SDL_SCANCODE_0;
    case vk::kLeft: return SDL_SCANCODE_LEFT;
    case vk::kUp: return SDL_SCANCODE_UP;
    case vk::kRight: return SDL_SCANCODE_RIGHT;
    case vk::kDown: return SDL_SCANCODE_DOWN;
    case vk::kEscape: return SDL_SCANCODE_ESCAPE;
    case 13: return SDL_SCANCODE_RETURN;
    case 32: return SDL_SCANCODE_SPACE;
    case 16: return SDL_SCANCODE_LSHIFT;
    default: return SDL_SCANCODE_UNKNOWN;
  }
}

// --- font -----------------------------------------------------------------

class SdlFont final : public Font {
 public:
  explicit SdlFont(TTF_Font* font) : font_(font) {}
  ~SdlFont() override {
    for (auto& [key, entry] : cache_) SDL_FreeSurface(entry.surface);
    TTF_CloseFont(font_);
  }
  SdlFont(const SdlFont&) = delete;
  SdlFont& operator=(const SdlFont&) = delete;

  int LineHeight() const override { return TTF_FontLineSkip(font_); }

  int TextWidth(std::string_view text) const override {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    const std::string copy(text);
    return TTF_SizeUTF8(font_, copy.c_str(), &w, &h) == 0 ? w : 0;
  }

  void DrawText(Surface& surface, int x, int y, std::string_view text, Pixel color,
                const Rect& clip) const override {
    const SDL_Surface* glyphs = Rendered(text, color);
    if (!glyphs) return;
    const Rect bounds{0, 0, surface.Width(), surface.Height()};
    const auto* base = static_cast<const std::uint8_t*>(glyphs->pixels);
    for (int gy = 0; gy < glyphs->h; ++gy) {
      const int py = y + gy;
      const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(gy) * glyphs->pitch);
      for (int gx = 0; gx < glyphs->w; ++gx) {
        const int px = x + gx;
        if (!clip.Contains(px, py) || !bounds.Contains(px, py)) continue;
        const std::uint32_t alpha = row[gx] >> 24;
        if (alpha == 0) continue;
        Pixel& out = surface.Row(py)[px];
        out = Blend(out, color, alpha);
      }
    }
  }

 private:
  struct Entry {
    SDL_Surface* surface;
    std::list<std::string>::iterator age;
  };

  static Pixel Blend(Pixel under, Pixel over, std::uint32_t alpha) {
    Pixel result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      const std::uint32_t u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
      result |= ((o * alpha + u * (255 - alpha) + 127) / 255) << shift;
    }
    return result;
  }

  // Text drawn once is kept: the options screen repaints the same captions
  // at every present while a game runs under it.
  const SDL_Surface* Rendered(std::string_view text, Pixel color) const {
    if (text.empty()) return nullptr;
    std::string key = std::to_string(color) + ":" + std::string(text);
    if (auto it = cache_.find(key); it != cache_.end()) {
      ages_.splice(ages_.begin(), ages_, it->second.age);
      return it->second.surface;
    }
    const SDL_Color white{255, 255, 255, 255};
    SdlSurfacePtr rendered(TTF_RenderUTF8_Blended(font_, std::string(text).c_str(), white));
    if (!rendered) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    if (cache_.size() >= kCacheSize) {
      auto oldest = cache_.find(ages_.back());
      SDL_FreeSurface(oldest->second.surface);
      cache_.erase(oldest);
      ages_.pop_back();
    }
    ages_.push_front(key);
    cache_.emplace(std::move(key), Entry{argb, ages_.begin()});
    return argb;
  }

  static constexpr std::size_t kCacheSize = 256;
  TTF_Font* font_;
  mutable std::unordered_map<std::string, Entry> cache_;
  mutable std::list<std::string> ages_;
};

// --- window ---------------------------------------------------------------

class SdlWindow final : public Window {
 public:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, const Font& font, const SdlOptions& options,
            bool trust_vsync)
      : window_(window), renderer_(renderer), font_(font), options_(options), trust_vsync_(trust_vsync) {
    SDL_DisplayMode mode;
    int hz = kFallbackRefreshHz;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
    period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
    surface_.SetFillColor(kDialogGrey);
  }
  ~SdlWindow() override {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
  }
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* Handle() const { return window_; }
  Uint32 Id() const { return SDL_GetWindowID(window_); }
  const WindowHandlers& Handlers() const { return handlers_; }
  bool NeedsPresent() const { return dirty_ && visible_ && !closed_; }
  void MarkDirty() { dirty_ = true; }

  // Sets the client area in pixels: the drawing keeps what fits.
  void SetClientSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    surface_.Resize(width, height);
    if (!fullscreen_) SDL_SetWindowSize(window_, width * options_.scale, height * options_.scale);
    SDL_RenderSetLogicalSize(renderer_, width, height);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    dirty_ = true;
  }

  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  // Full screen on the desktop's own mode: the borderless window simply
  // covers the display, which needs no window manager's help and changes no
  // mode; the picture is scaled up by whole factors and centred.
  void SetFullscreen(bool on) {
    fullscreen_ = on;
    SDL_Rect bounds{0, 0, 0, 0};
    if (on && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0) {
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
    } else {
      fullscreen_ = false;
      SDL_SetWindowSize(window_, surface_.Width() * options_.scale, surface_.Height() * options_.scale);
      SDL_SetWindowPosition(window_, left_px_, top_px_);
    }
    SDL_RaiseWindow(window_);
    dirty_ = true;
  }

  // An exclusive display mode from the mode list, for the whole window.
  int ApplyExclusiveMode(const SDL_DisplayMode& mode) {
    SDL_DisplayMode wanted = mode;
    if (SDL_SetWindowDisplayMode(window_, &wanted) != 0) return -1;
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) return -1;
    fullscreen_ = true;
    dirty_ = true;
    return 0;
  }

  void Present() {
    dirty_ = false;
    if (!visible_ || closed_ || !texture_) return;
    // Only the pixels: the surface's background picture is not needed here.
    const Surface& drawn = surface_;
    compose_.Resize(drawn.Width(), drawn.Height());
    for (int y = 0; y < drawn.Height(); ++y) std::copy_n(drawn.Row(y), drawn.Width(), compose_.Row(y));
    if (overlay_) overlay_(compose_);
    SDL_UpdateTexture(texture_, nullptr, compose_.Row(0), compose_.Width() * static_cast<int>(sizeof(Pixel)));
    Pace();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  // Window interface.
  void SetCaption(const std::string& caption) override { SDL_SetWindowTitle(window_, caption.c_str()); }
  void SetPicture(Picture picture) override {
    surface_.SetPicture(std::move(picture), false);
    print_y_ = 0;
    dirty_ = true;
  }
  void SetTextColor(Pixel color) override { text_color_ = color; }
  void Print(const std::string& line) override {
    font_.DrawText(surface_, 0, print_y_, line, text_color_, {0, 0, surface_.Width(), surface_.Height()});
    print_y_ += font_.LineHeight();
    dirty_ = true;
  }
  void Clear() override {
    surface_.Clear();
    print_y_ = 0;
    dirty_ = true;
  }
  void Show() override {
    visible_ = true;
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
    dirty_ = true;
  }
  void Hide() override {
    visible_ = false;
    SDL_HideWindow(window_);
  }
  void Move(int left, int top, int width, int height) override {
    const auto pixels = [](int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; };
    left_px_ = pixels(left);
    top_px_ = pixels(top);
    if (!fullscreen_) SDL_SetWindowPosition(window_, left_px_, top_px_);
    SetClientSize(pixels(width), pixels(height));
  }
  int TwipsPerPixelX() const override { return kTwipsPerPixel; }
  int TwipsPerPixelY() const override { return kTwipsPerPixel; }
  Surface& DrawingSurface() override {
    dirty_ = true;
    return surface_;
  }
  void SetHandlers(WindowHandlers handlers) override { handlers_ = std::move(handlers); }
  void SetOverlay(std::function<void(Surface&)> paint) override {
    overlay_ = std::move(paint);
    dirty_ = true;
  }
  void Invalidate() override { dirty_ = true; }
  void Close() override {
    if (closed_) return;
    // Copied: the handler may replace the handlers.
    const auto unload = handlers_.unload;
    if (unload) unload();
    closed_ = true;
    visible_ = false;
    // Leaving full screen gives the desktop its own mode back at once.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_HideWindow(window_);
  }
  bool IsClosed() const override { return closed_; }

 private:
  // One present per display refresh. Where the renderer waits for the
  // refresh itself, the wait here stops a little short so as never to miss
  // one; elsewhere (a virtual display) it is the only pacing there is.
  void Pace() {
    if (!options_.vsync) return;
    const auto slack = trust_vsync_ ? std::chrono::milliseconds(1) : std::chrono::milliseconds(0);
    const Clock::time_point due = last_present_ + period_ - slack;
    const Clock::time_point now = Clock::now();
    if (now < due) std::this_thread::sleep_until(due);
    last_present_ = std::max(Clock::now(), due);
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  const Font& font_;
  SdlOptions options_;
  bool trust_vsync_;
  Surface surface_;
  Surface compose_;
  WindowHandlers handlers_;
  std::function<void(Surface&)> overlay_;
  Pixel text_color_ = 0;
  int print_y_ = 0;
  int left_px_ = 0;
  int top_px_ = 0;
  bool dirty_ = true;
  bool visible_ = false;
  bool closed_ = false;
  bool fullscreen_ = false;
  Clock::duration period_{};
  Clock::time_point last_present_{};
};

// --- message boxes --------------------------------------------------------

class SdlMessageBoxes final : public MessageBoxes {
 public:
  SdlMessageBoxes(SdlWindow& game, const Font& font) : game_(game), font_(font) {}
  void SetIcon(SDL_Surface* icon) { icon_ = icon; }

  int MsgBox(const std::string& text, int style, const std::string& title) override {
    // Keys still held from the game (an arrow walking into the exit) must
    // not answer or move between buttons: they count once released. Taken
    // before the box takes the keyboard, which starts its key state afresh.
    std::vector<bool> held_at_open(SDL_NUM_SCANCODES, false);
    {
      int count = 0;
      const Uint8* state = SDL_GetKeyboardState(&count);
      for (int k = 0; k < count && k < SDL_NUM_SCANCODES; ++k) held_at_open[static_cast<std::size_t>(k)] = state[k] != 0;
    }
    MessageDialog dialog(font_, text, style, title);
    SDL_Window* window = SDL_CreateWindow(dialog.Caption().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          dialog.Width(), dialog.Height(), SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                                        dialog.Width(), dialog.Height())
                                    : nullptr;
    if (!texture) {
      // Without a window of its own the box still reaches the player.
      std::fprintf(stderr, "%s: %s\n", dialog.Caption().c_str(), text.c_str());
      if (renderer) SDL_DestroyRenderer(renderer);
      if (window) SDL_DestroyWindow(window);
      return dialog.CloseAnswer();
    }
    if (icon_) SDL_SetWindowIcon(window, icon_);
    if (SDL_GetWindowFlags(game_.Handle()) & SDL_WINDOW_SHOWN) SDL_SetWindowModalFor(window, game_.Handle());
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);

    const Uint32 id = SDL_GetWindowID(window);
    Surface canvas(dialog.Width(), dialog.Height());
    std::optional<int> answer;
    bool quit_requested = false;
    bool repaint = true;
    while (!answer) {
      if (repaint) {
        dialog.Paint(canvas);
        SDL_UpdateTexture(texture, nullptr, canvas.Row(0), canvas.Width() * static_cast<int>(sizeof(Pixel)));
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        repaint = false;
      }
      SDL_Event e;
      if (!SDL_WaitEventTimeout(&e, 100)) continue;
      switch (e.type) {
        case SDL_QUIT:
          // Answered as if closed; the game sees the quit once the box is gone.
          quit_requested = true;
          answer = dialog.CloseAnswer();
          break;
        case SDL_KEYUP:
          // Only a release in the box counts: leaving the game window
          // releases every key there without the player lifting a finger.
          if (e.key.windowID == id) held_at_open[static_cast<std::size_t>(e.key.keysym.scancode)] = false;
          break;
        case SDL_KEYDOWN:
          if (e.key.windowID == id && !e.key.repeat &&
              !held_at_open[static_cast<std::size_t>(e.key.keysym.scancode)]) {
            answer = dialog.KeyDown(ToVirtualKey(e.key.keysym.sym), (e.key.keysym.mod & KMOD_SHIFT) != 0);
            repaint = true;
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT) {
            dialog.MouseDown(e.button.x, e.button.y);
            repaint = true;
          }
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT) {
            answer = dialog.MouseUp(e.button.x, e.button.y);
            repaint = true;
          }
          break;
        case SDL_WINDOWEVENT:
          if (e.window.windowID == id && e.window.event == SDL_WINDOWEVENT_CLOSE) answer = dialog.CloseAnswer();
          if (e.window.windowID == id && e.window.event == SDL_WINDOWEVENT_EXPOSED) repaint = true;
          if (e.window.windowID == game_.Id() && e.window.event == SDL_WINDOWEVENT_EXPOSED) game_.MarkDirty();
          break;
        default:
          break;
      }
      if (game_.NeedsPresent()) game_.Present();
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    // The keyboard goes back to the window the box stood in front of.
    if (SDL_GetWindowFlags(game_.Handle()) & SDL_WINDOW_SHOWN) {
      SDL_RaiseWindow(game_.Handle());
      SDL_SetWindowInputFocus(game_.Handle());
    }
    if (quit_requested) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
    return *answer;
  }

 private:
  SdlWindow& game_;
  const Font& font_;
  SDL_Surface* icon_ = nullptr;
};

// --- the rest -------------------------------------------------------------

class SdlPump final : public EventPump {
 public:
  explicit SdlPump(SdlWindow& window) : window_(window) {}

  void DoEvents() override {
    bool any = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      any = true;
      Dispatch(e);
    }
    if (window_.NeedsPresent()) {
      window_.Present();
    } else if (!any) {
      Yield();
    }
  }

  void WaitEvents() override {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 100)) Dispatch(e);
    while (SDL_PollEvent(&e)) Dispatch(e);
    if (window_.NeedsPresent()) window_.Present();
  }

 private:
  void Dispatch(const SDL_Event& e) {
    // Copied before any call: a handler may run a whole game and come back.
    const WindowHandlers handlers = window_.Handlers();
    switch (e.type) {
      case SDL_QUIT:
        if (handlers.close_requested) handlers.close_requested();
        break;
      case SDL_KEYDOWN: {
        const SDL_Keysym key = e.key.keysym;
        if ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT)) {
          if (!e.key.repeat) window_.ToggleFullscreen();
          break;
        }
        const int code = ToVirtualKey(key.sym);
        if (code && handlers.key_down) handlers.key_down(code, (key.mod & KMOD_SHIFT) != 0);
        break;
      }
      case SDL_KEYUP: {
        const int code = ToVirtualKey(e.key.keysym.sym);
        if (code && handlers.key_up) handlers.key_up(code);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.windowID == window_.Id() && handlers.mouse_down) {
          handlers.mouse_down(e.button.x, e.button.y);
          window_.MarkDirty();
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.windowID == window_.Id() && handlers.mouse_up) {
          handlers.mouse_up(e.button.x, e.button.y);
          window_.MarkDirty();
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != window_.Id()) break;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          if (handlers.close_requested) handlers.close_requested();
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          window_.MarkDirty();
        }
        break;
      default:
        break;
    }
  }

  // Sleeps about kIdleYield. A sleep wakes late by a fairly steady amount
  // on a given machine, so that lateness is learnt and asked for less.
  void Yield() {
    using std::chrono::nanoseconds;
    const nanoseconds ask = std::max(nanoseconds(1000), nanoseconds(kIdleYield) - lateness_);
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(ask);
    const nanoseconds late = std::chrono::duration_cast<nanoseconds>(Clock::now() - start) - ask;
    lateness_ += (std::clamp(late, nanoseconds(0), nanoseconds(kIdleYield)) - lateness_) / 16;
  }

  SdlWindow& window_;
  std::chrono::nanoseconds lateness_{0};
};

class SdlKeys final : public KeyState {
 public:
  std::int16_t GetKeyState(int virtualKey) override {
    const SDL_Scancode code = ToScancode(virtualKey);
    if (code == SDL_SCANCODE_UNKNOWN) return 0;
    const Uint8* state = SDL_GetKeyboardState(nullptr);
    // A key that is down reads negative, as the desktop reports it.
    return state[code] ? static_cast<std::int16_t>(0xFF80) : 0;
  }
};

// The folder holding the binary, without a trailing separator.
std::string BasePath() {
  char* base = SDL_GetBasePath();
  std::string path(base ? base : ".");
  SDL_free(base);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

class SdlAppFolder final : public AppFolder {
 public:
  SdlAppFolder() : path_(BasePath()) {}
  std::string AppPath() const override { return path_; }
  std::string UserDataPath() const override {
    // $XDG_DATA_HOME/mazecaster, or ~/.local/share/mazecaster.
    std::string path;
    if (char* pref = SDL_GetPrefPath("", "mazecaster")) {
      path = pref;
      SDL_free(pref);
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
  }

 private:
  std::string path_;
};

class SdlDisplayModes final : public DisplayModes {
 public:
  explicit SdlDisplayModes(SdlWindow& window) : window_(window) {}

  int DesktopWidth() override {
    SDL_DisplayMode mode;
    return SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.w : 0;
  }
  std::optional<DisplayMode> EnumDisplaySettings(int n) override {
    SDL_DisplayMode mode;
    if (n < 0 || n >= SDL_GetNumDisplayModes(0) || SDL_GetDisplayMode(0, n, &mode) != 0) return std::nullopt;
    return DisplayMode{mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format)), mode.refresh_rate};
  }
  // The mode becomes the game window's full-screen mode; SDL gives the
  // desktop its own mode back whenever the window goes, so nothing is
  // stored in the user's settings.
  int ChangeDisplaySettings(const DisplayMode& wanted) override {
    for (int n = 0; n < SDL_GetNumDisplayModes(0); ++n) {
      SDL_DisplayMode mode;
      if (SDL_GetDisplayMode(0, n, &mode) != 0) continue;
      if (mode.w == wanted.width && mode.h == wanted.height &&
          static_cast<int>(SDL_BITSPERPIXEL(mode.format)) == wanted.bits_per_pixel &&
          mode.refresh_rate == wanted.refresh_rate)
        return window_.ApplyExclusiveMode(mode) == 0 ? disp::kSuccessful : disp::kFailed;
    }
    return disp::kBadMode;
  }

 private:
  SdlWindow& window_;
};

class SdlPlatformImpl final : public SdlPlatform {
 public:
  ~SdlPlatformImpl() override {
    boxes_.reset();
    display_modes_.reset();
    pump_.reset();
    window_.reset();
    font_.reset();
    if (icon_) SDL_FreeSurface(icon_);
    TTF_Quit();
    SDL_Quit();
  }

  Expected<bool, std::string> Start(const SdlOptions& options) {
    // The idle yield is short; the kernel's default timer slack would
    // stretch each one to twice its length.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail(SdlError("cannot start the display"));
    if (TTF_Init() != 0) return Fail(SdlError("cannot start the font renderer"));
    auto font_file = FindUiFontFile();
    if (!font_file) return Fail(font_file.error());
    TTF_Font* font = TTF_OpenFont(font_file->c_str(), kUiFontPixels);
    if (!font) return Fail(SdlError("cannot open the user-interface font " + *font_file));
    font_ = std::make_unique<SdlFont>(font);

    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    SDL_Window* window = SDL_CreateWindow(kGameName, 0, 0, 640, 480, flags);
    if (!window) return Fail(SdlError("cannot open the game window"));
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
      SDL_DestroyWindow(window);
      return Fail(SdlError("cannot draw in the game window"));
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    const bool trust_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) && std::string(info.name) != "software";
    window_ = std::make_unique<SdlWindow>(window, renderer, *font_, options, trust_vsync);
    window_->SetClientSize(640, 480);
    if (options.fullscreen) window_->SetFullscreen(true);
    pump_ = std::make_unique<SdlPump>(*window_);
    boxes_ = std::make_unique<SdlMessageBoxes>(*window_, *font_);
    display_modes_ = std::make_unique<SdlDisplayModes>(*window_);
    return true;
  }

  Window& GetWindow() override { return *window_; }
  EventPump& Pump() override { return *pump_; }
  KeyState& Keys() override { return keys_; }
  MessageBoxes& Boxes() override { return *boxes_; }
  AppFolder& Folder() override { return folder_; }
  PictureFiles& Files() override { return files_; }
  DisplayModes& Modes() override { return *display_modes_; }
  const Font& UiFont() override { return *font_; }

  Expected<Picture, std::string> DecodePicture(std::span<const std::uint8_t> bytes) override {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SdlSurfacePtr decoded(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!decoded) return Fail(SdlError("cannot decode a built-in picture"));
    auto picture = PictureFromSdlSurface(decoded.get());
    if (!picture) return Fail(SdlError("cannot convert a built-in picture"));
    return std::move(*picture);
  }

  void SetIcon(std::span<const std::uint8_t> bytes) override {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* icon = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!icon) return;  // the window keeps the desktop's default icon
    if (icon_) SDL_FreeSurface(icon_);
    icon_ = icon;
    SDL_SetWindowIcon(window_->Handle(), icon_);
    boxes_->SetIcon(icon_);
  }

  SdlWindow& GameWindow() { return *window_; }

 private:
  std::unique_ptr<SdlFont> font_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlPump> pump_;
  std::unique_ptr<SdlMessageBoxes> boxes_;
  std::unique_ptr<SdlDisplayModes> display_modes_;
  SdlKeys keys_;
  SdlAppFolder folder_;
  SdlPictureFiles files_;
  SDL_Surface* icon_ = nullptr;
};

}  // namespace

Expected<std::string, std::string> FindUiFontFile() {
  if (!FcInit()) return Fail(std::string("cannot start fontconfig to find the user-interface font"));
  // The desktop's sans-serif family, in its semi-condensed face where it has
  // one: the classic 8-point dialog font is narrow, and the options screen's
  // captions are laid out for it.
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:width=87"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::string path;
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
  if (match) FcPatternDestroy(match);
  if (path.empty())
    return Fail(std::string("no sans-serif font is installed (install one, e.g. the fonts-dejavu-core package)"));
  return path;
}

Expected<std::unique_ptr<SdlPlatform>, std::string> SdlPlatform::Create(const SdlOptions& options) {
  auto platform = std::make_unique<SdlPlatformImpl>();
  auto started = platform->Start(options);
  if (!started) return Fail(started.error());
  return std::unique_ptr<SdlPlatform>(std::move(platform));
}

}  // namespace mc
