// The SDL platform put together: SDL started, the font opened, the window
// and its renderer made, and each service handed the window it serves.

#include "platform/sdl/sdl_platform.h"

#include <filesystem>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sys/prctl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/sdl/sdl_font.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_picture_files.h"
#include "platform/sdl/sdl_presentation.h"
#include "platform/sdl/sdl_wayland.h"
#include "platform/sdl/sdl_x11.h"

namespace mc {

namespace {

// The window's size before start-up moves and sizes it.
constexpr int kFirstWidth = 640;
constexpr int kFirstHeight = 480;
// Room left on the screen for a window manager's title bar.
constexpr int kTitleBarAllowance = 40;

// SDL's path strings without the trailing separator; "" for none.
std::string TakeSdlPath(char* path) {
  std::string result(path ? path : "");
  SDL_free(path);
  return WithoutTrailingSeparator(std::move(result));
}

// The folder holding the binary; the working folder when SDL cannot tell.
std::string BasePath() {
  std::string path = TakeSdlPath(SDL_GetBasePath());
  return path.empty() ? std::string(".") : path;
}

class SdlAppFolder final : public AppFolder {
 public:
  SdlAppFolder() : data_(FindDataFolder(BasePath(), MAZECASTER_DATA_FROM_BINARY)) {}
  std::string AppPath() const override { return data_.path; }
  // $XDG_DATA_HOME/mazecaster, or ~/.local/share/mazecaster, by the same
  // rules as every other folder of the player's: SDL's own would take an
  // empty XDG_DATA_HOME for the filesystem's root.
  std::string UserDataPath() const override {
    const std::string folder = PlayerFolder(XdgBase::kData);
    std::error_code ec;
    if (folder.empty() || (!std::filesystem::create_directories(folder, ec) && ec)) return "";
    return folder;
  }
  bool Installed() const override { return data_.installed; }
  std::string LevelsPath() const override { return levels_.empty() ? AppPath() + "/Levels" : levels_; }
  // Levels from the player's own folder (--levels DIR).
  void UseLevelsFrom(std::string folder) { levels_ = WithoutTrailingSeparator(std::move(folder)); }

 private:
  DataFolder data_;
  std::string levels_;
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
        return Switch(mode) ? disp::kSuccessful : disp::kFailed;
    }
    return disp::kBadMode;
  }

 private:
  // A display already in the mode needs no switch: the window covers the
  // screen at its own mode anyway, and the desktop keeps its settings.
  bool Switch(const SDL_DisplayMode& mode) {
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w == mode.w && desktop.h == mode.h &&
        SDL_BITSPERPIXEL(desktop.format) == SDL_BITSPERPIXEL(mode.format))
      return true;
    return window_.ApplyExclusiveMode(mode);
  }

  SdlWindow& window_;
};

// SDL's own stand-ins for a display: no window a player could see.
bool IsInvisibleDriver(const char* name) {
  const std::string driver = name ? name : "";
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Why there is no display to show the game on, in the words of the
// variables a player can check.
std::string NoDisplayReason() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x || !*x) && (!wayland || !*wayland))
    return "there is no display to show the game on: neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set";
  std::string reason = "cannot open the display";
  if (x && *x) reason += std::string(" ") + x + " (DISPLAY)";
  if (wayland && *wayland) reason += std::string(x && *x ? " or " : " ") + wayland + " (WAYLAND_DISPLAY)";
  return reason + ": " + (*SDL_GetError() ? SDL_GetError() : "no X or Wayland server answers there");
}

// Starts SDL's video on a real display. Where SDL_VIDEODRIVER does not ask
// for one, SDL would quietly fall back to a driver that shows nothing, and
// the game would run unseen: that is refused. A display server that is
// slow to answer gets a few tries within the second.
Expected<void, std::string> StartDisplay() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool driver_chosen = asked && *asked;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool on_x = x && *x, on_wayland = wayland && *wayland;
  const int tries = driver_chosen || !(on_x || on_wayland) ? 1 : 5;
  // Only the display servers the environment names; SDL_VIDEODRIVER, when
  // set, still wins over this.
  if (!driver_chosen && (on_x || on_wayland))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, on_x && on_wayland ? "wayland,x11" : on_x ? "x11" : "wayland");
  for (int attempt = 1;; ++attempt) {
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
      if (driver_chosen || !IsInvisibleDriver(SDL_GetCurrentVideoDriver())) return {};
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      SDL_ClearError();
    } else if (driver_chosen) {
      return Fail(SdlError("cannot start the display"));
    }
    if (attempt == tries) return Fail(NoDisplayReason());
    SDL_Delay(150);
  }
}

// The largest scale up to the one asked for at which the window fits the
// usable part of the screen, leaving room for a title bar.
int FittingScale(const SdlOptions& options) {
  SDL_Rect usable{0, 0, 0, 0};
  if (!options.window || SDL_GetDisplayUsableBounds(0, &usable) != 0) return options.scale;
  const int fits = std::max(1, std::min(usable.w / kFirstWidth, (usable.h - kTitleBarAllowance) / kFirstHeight));
  if (options.scale <= fits) return options.scale;
  std::fprintf(stderr, "mazecaster: --scale %d does not fit this %d x %d screen; using --scale %d\n", options.scale,
               usable.w, usable.h, fits);
  return fits;
}

// The player's window size from an earlier run, no larger than this
// screen's usable part (it may have been chosen on a larger one).
std::optional<WindowSize> FittingSize(const SdlOptions& options) {
  SDL_Rect usable{0, 0, 0, 0};
  if (!options.window_size || SDL_GetDisplayUsableBounds(0, &usable) != 0) return options.window_size;
  return WindowSize{std::max(kFirstWidth, std::min(options.window_size->width, usable.w)),
                    std::max(kFirstHeight, std::min(options.window_size->height, usable.h - kTitleBarAllowance))};
}

// The window as it is made, before start-up shows it. On a high-density
// output it draws at the output's own pixels, so the picture stays crisp
// rather than blown up by the compositor. Full screen from the start where
// the compositor's own full screen is the only one there is (Wayland): a
// window asking for it later is first tiled or decorated like any other.
Uint32 FirstWindowFlags(const SdlOptions& options) {
  const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALLOW_HIGHDPI;
  return options.window || CoversScreenItself() ? flags : flags | SDL_WINDOW_FULLSCREEN_DESKTOP;
}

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
    if (!options.levels_folder.empty()) folder_.UseLevelsFrom(options.levels_folder);
    // The idle yield is short; the kernel's default timer slack would
    // stretch each one to twice its length.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    // Before SDL opens the display: SDL keeps the handler it finds and puts
    // it back when it closes the display, when the last late answers about
    // a window destroyed from outside still arrive.
    TolerateGoneWindows();
    // SDL would otherwise back even its software renderer with OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (auto display = StartDisplay(); !display) return display;
    session_.video = true;
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "wayland" && !GuardsKeymapLookups())
      std::fprintf(stderr, "mazecaster: keys of a virtual keyboard may stop the game here (the keymap guard is not linked)\n");
    // Without pads the game is still whole: the keyboard plays it.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      std::fprintf(stderr, "mazecaster: gamepads will not work: %s\n", SDL_GetError());
    WatchSystemEvents();
    if (TTF_Init() != 0) return Fail(SdlError("cannot start the font renderer"));
    session_.ttf = true;
    auto font = OpenUiFont();
    if (!font) return Fail(font.error());
    font_ = std::move(*font);

    SdlWindowPtr window(SDL_CreateWindow(kGameName, 0, 0, kFirstWidth, kFirstHeight, FirstWindowFlags(options)));
    if (!window) return Fail(SdlError("cannot open the game window"));
    auto presentation = MakePresentation(window.get(), options.vsync);
    if (!presentation) return Fail(presentation.error());
    if (options.verbose) std::fprintf(stderr, "mazecaster: %s\n", presentation->description.c_str());
    SdlOptions fitted = options;
    fitted.scale = FittingScale(options);
    fitted.window_size = FittingSize(options);
    window_ = std::make_unique<SdlWindow>(std::move(window), std::move(presentation->renderer), *font_, fitted);
    window_->SetClientSize(kFirstWidth, kFirstHeight);
    player_ = PlayerKeys(options.bindings, options.volume, options.chose);
    window_->OnPlayerResize([this](WindowSize size) {
      PlayerChoice choice;
      choice.window_size = size;
      player_.Chose(choice);
    });
    presenter_ = std::make_unique<Presenter>(*window_, *window_,
                                             PresenterOptions{options.vsync ? options.fps : 0, options.smooth});
    router_ = std::make_unique<InputRouter>(input_, *window_, player_);
    router_->SetPads({[this](int key) { return pads_.HoldsArrow(key); }, [this] { return pads_.RightStickShare(); }});
    pump_ = std::make_unique<SdlPump>(*window_, *presenter_, pads_, *router_);
    boxes_ = std::make_unique<ModalBoxes>(*window_, *font_, *router_, *pump_);
    modes_ = std::make_unique<SdlDisplayModes>(*window_);
    if (options.sound) sound_ = SdlSound::Open();
    Sound& sound = sound_ ? static_cast<Sound&>(*sound_) : silence_;
    player_.Connect(sound, *window_, [this] {
      window_->ToggleFullscreen();
      PlayerChoice choice;
      choice.fullscreen = window_->FullScreen();
      player_.Chose(choice);
    });
    services_.emplace(Platform{*window_, *pump_, *router_, *boxes_, folder_, files_, *modes_, *font_, sound, *presenter_});
    return {};
  }

  const Platform& Services() const override { return *services_; }
  ReplayBoxes* BoxesForReplay() override { return boxes_.get(); }

  Expected<Picture, std::string> DecodePicture(std::span<const std::uint8_t> bytes) override {
    return DecodeBuiltinPicture(bytes);
  }

  void SetIcon(std::span<const std::uint8_t> bytes) override {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SdlSurfacePtr icon(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!icon) return;  // the window keeps the desktop's default icon
    SDL_SetWindowIcon(window_->Handle(), icon.get());
  }

  Expected<void, std::string> LoadSounds(std::span<const SoundClip> clips) override {
    if (!sound_) return {};
    return sound_->Load(clips);
  }

 private:
  // Declared in the order they are made, so they go in the reverse order,
  // SDL itself last.
  SdlSession session_;
  SdlGamepads pads_;
  std::unique_ptr<Font> font_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<Presenter> presenter_;
  InputQueue input_;
  std::unique_ptr<InputRouter> router_;
  std::unique_ptr<SdlPump> pump_;
  std::unique_ptr<ModalBoxes> boxes_;
  std::unique_ptr<SdlDisplayModes> modes_;
  std::unique_ptr<SdlSound> sound_;  // none with --no-sound: no device is opened
  SilentSound silence_;
  PlayerKeys player_;
  SdlAppFolder folder_;
  SdlPictureFiles files_;
  std::optional<Platform> services_;
};

}  // namespace

void SdlPlatform::ShowStartupError(const std::string& message) {
  // SDL's own box opens its own connection: it needs no started platform,
  // and where there is no display it simply fails.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kGameName, message.c_str(), nullptr);
}

Expected<std::unique_ptr<SdlPlatform>, std::string> SdlPlatform::Create(const SdlOptions& options) {
  auto platform = std::make_unique<SdlPlatformImpl>();
  if (auto started = platform->Start(options); !started) return Fail(started.error());
  return std::unique_ptr<SdlPlatform>(std::move(platform));
}

}  // namespace mc
