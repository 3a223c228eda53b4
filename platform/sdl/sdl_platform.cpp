// The SDL platform put together: SDL started, the font opened, the window
// and its renderer made, and each service handed the window it serves.

#include "platform/sdl/sdl_platform.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sys/prctl.h>

#include <optional>

#include "platform/sdl/sdl_font.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_message_boxes.h"
#include "platform/sdl/sdl_picture_files.h"

namespace mc {

namespace {

// The window's size before start-up moves and sizes it.
constexpr int kFirstWidth = 640;
constexpr int kFirstHeight = 480;

// SDL's path strings without the trailing separator; "" for none.
std::string TakeSdlPath(char* path) {
  std::string result(path ? path : "");
  SDL_free(path);
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}

// The folder holding the binary; the working folder when SDL cannot tell.
std::string BasePath() {
  std::string path = TakeSdlPath(SDL_GetBasePath());
  return path.empty() ? std::string(".") : path;
}

class SdlAppFolder final : public AppFolder {
 public:
  SdlAppFolder() : path_(BasePath()) {}
  std::string AppPath() const override { return path_; }
  // $XDG_DATA_HOME/mazecaster, or ~/.local/share/mazecaster.
  std::string UserDataPath() const override { return TakeSdlPath(SDL_GetPrefPath("", "mazecaster")); }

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
        return window_.ApplyExclusiveMode(mode) ? disp::kSuccessful : disp::kFailed;
    }
    return disp::kBadMode;
  }

 private:
  SdlWindow& window_;
};

// Runs SDL_Quit and TTF_Quit last of all, after every SDL object is gone.
struct SdlSession {
  bool video = false;
  bool ttf = false;
  ~SdlSession() {
    if (ttf) TTF_Quit();
    if (video) SDL_Quit();
  }
};

class SdlPlatformImpl final : public SdlPlatform {
 public:
  Expected<void, std::string> Start(const SdlOptions& options) {
    // The idle yield is short; the kernel's default timer slack would
    // stretch each one to twice its length.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail(SdlError("cannot start the display"));
    session_.video = true;
    if (TTF_Init() != 0) return Fail(SdlError("cannot start the font renderer"));
    session_.ttf = true;
    auto font = OpenUiFont();
    if (!font) return Fail(font.error());
    font_ = std::move(*font);

    SdlWindowPtr window(
        SDL_CreateWindow(kGameName, 0, 0, kFirstWidth, kFirstHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS));
    if (!window) return Fail(SdlError("cannot open the game window"));
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SdlRendererPtr renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) return Fail(SdlError("cannot draw in the game window"));
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer.get(), &info);
    const bool trust_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) && std::string(info.name) != "software";
    window_ = std::make_unique<SdlWindow>(std::move(window), std::move(renderer), *font_, options, trust_vsync);
    window_->SetClientSize(kFirstWidth, kFirstHeight);
    if (options.fullscreen) window_->SetFullscreen(true);
    pump_ = std::make_unique<SdlPump>(*window_);
    boxes_ = std::make_unique<SdlMessageBoxes>(*window_, *font_);
    modes_ = std::make_unique<SdlDisplayModes>(*window_);
    services_.emplace(Platform{*window_, *pump_, keys_, *boxes_, folder_, files_, *modes_, *font_});
    return {};
  }

  const Platform& Services() const override { return *services_; }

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
    SdlSurfacePtr icon(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!icon) return;  // the window keeps the desktop's default icon
    icon_ = std::move(icon);
    SDL_SetWindowIcon(window_->Handle(), icon_.get());
    boxes_->SetIcon(icon_.get());
  }

 private:
  // Declared in the order they are made, so they go in the reverse order,
  // SDL itself last.
  SdlSession session_;
  std::unique_ptr<Font> font_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlPump> pump_;
  std::unique_ptr<SdlMessageBoxes> boxes_;
  std::unique_ptr<SdlDisplayModes> modes_;
  SdlSurfacePtr icon_;
  SdlKeys keys_;
  SdlAppFolder folder_;
  SdlPictureFiles files_;
  std::optional<Platform> services_;
};

}  // namespace

Expected<std::unique_ptr<SdlPlatform>, std::string> SdlPlatform::Create(const SdlOptions& options) {
  auto platform = std::make_unique<SdlPlatformImpl>();
  if (auto started = platform->Start(options); !started) return Fail(started.error());
  return std::unique_ptr<SdlPlatform>(std::move(platform));
}

}  // namespace mc
