#include "platform/web/web_platform.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/bmp_writer.h"
#include "platform/gamepad_keys.h"
#include "platform/sound.h"
#include "platform/web/stb_font.h"
#include "platform/web/stb_pictures.h"
#include "platform/web/web_input.h"
#include "platform/web/web_page.h"
#include "platform/web/web_sound.h"
#include "platform/web/web_window.h"

namespace mc {

namespace {

// The window's size before start-up moves and sizes it.
constexpr int kFirstWidthTwips = 640 * kTwipsPerPixel;
constexpr int kFirstHeightTwips = 480 * kTwipsPerPixel;

Expected<std::vector<std::uint8_t>, std::string> ReadFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0)
    return Fail(std::string(errno == ENOENT ? "the file does not exist" : std::strerror(errno)));
  if (!S_ISREG(info.st_mode)) return Fail(std::string("not a file"));
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(std::string("cannot be opened"));
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) return Fail(std::string("cannot be read"));
  return bytes;
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

class WebAppFolder final : public AppFolder {
 public:
  explicit WebAppFolder(std::string path) : path_(std::move(path)) {}
  std::string AppPath() const override { return path_; }
  // The game's folder is the page's own memory: always writable.
  std::string UserDataPath() const override { return ""; }
  // The page's files are its own, never a system's: Pic.bmp is written
  // beside the data and offered as a download.
  bool Installed() const override { return false; }

 private:
  std::string path_;
};

// A page has no display modes to list or switch: the game keeps the
// browser's, as a desktop offering no 640 x 480 x 16 mode does.
class WebDisplayModes final : public DisplayModes {
 public:
  int DesktopWidth() override { return web::ScreenWidth(); }
  std::optional<DisplayMode> EnumDisplaySettings(int) override { return std::nullopt; }
  int ChangeDisplaySettings(const DisplayMode&) override { return disp::kBadMode; }
};

class WebPictureFiles final : public PictureFiles {
 public:
  Expected<Picture, FileError> LoadPicture(const std::string& path) override {
    auto bytes = ReadFile(path);
    if (!bytes) return Fail(FileError{path, bytes.error()});
    auto picture = DecodeBmpFile(*bytes);
    if (!picture) return Fail(FileError{path, picture.error()});
    return std::move(*picture);
  }

  // Kept in the page's memory where the game asked, and offered to the
  // player as a download of the same name.
  Expected<void, FileError> SavePicture(const std::string& path, const Picture& picture) override {
    if (picture.Empty()) return Fail(FileError{path, "there is no picture to save"});
    const std::vector<std::uint8_t> bytes = EncodeBmp(picture);
    const std::string temp = path + ".saving";
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!out) {
        std::remove(temp.c_str());
        return Fail(FileError{path, "cannot be written"});
      }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
      std::remove(temp.c_str());
      return Fail(FileError{path, std::string("cannot be written: ") + std::strerror(errno)});
    }
    web::OfferDownload(BaseName(path), bytes);
    return {};
  }
};

class WebPlatformImpl final : public WebPlatform {
 public:
  Expected<void, std::string> Start(const WebOptions& options) {
    auto font_bytes = ReadFile(options.font_path);
    if (!font_bytes) return Fail("the user-interface font " + options.font_path + ": " + font_bytes.error());
    auto font = OpenStbFont(std::move(*font_bytes));
    if (!font) return Fail(font.error());
    font_ = std::move(*font);
    folder_.emplace(options.app_path);
    window_ = std::make_unique<WebWindow>(*font_);
    window_->Move(0, 0, kFirstWidthTwips, kFirstHeightTwips);
    // `fps` 0 paces nothing: frames as fast as they come. `smooth` false
    // (?smooth=0): nothing is drawn between frames.
    presenter_ = std::make_unique<Presenter>(*window_, *window_, PresenterOptions{options.fps, options.smooth});
    router_ = std::make_unique<InputRouter>(input_, *window_, player_);
    router_->SetPads({[this](int key) { return pads_.HoldsArrow(key); }, [this] { return pads_.RightStickShare(); }});
    pump_ = std::make_unique<WebPump>(*window_, *presenter_, pads_, *router_);
    web::SetStickDeadZone(kStickDeadZoneShare);
    boxes_ = std::make_unique<ModalBoxes>(*window_, *font_, *router_, *pump_);
    sound_on_ = options.sound;
    Sound& sound = sound_on_ ? static_cast<Sound&>(sound_) : silence_;
    // The page takes the full screen itself: a browser allows it only
    // while the page handles the key.
    player_ = PlayerKeys(options.bindings, options.volume, options.chose);
    player_.Connect(sound, *window_, nullptr);
    services_.emplace(Platform{*window_, *pump_, *router_, *boxes_, *folder_, files_, modes_, *font_, sound, *presenter_});
    return {};
  }

  const Platform& Services() const override { return *services_; }
  ReplayBoxes* BoxesForReplay() override { return boxes_.get(); }

  Expected<void, std::string> LoadSounds(std::span<const SoundClip> clips) override {
    if (sound_on_) sound_.Load(clips);
    return {};
  }

  Expected<Picture, std::string> DecodePicture(std::span<const std::uint8_t> bytes) override {
    return DecodeBuiltinImage(bytes);
  }

 private:
  std::unique_ptr<Font> font_;
  std::optional<WebAppFolder> folder_;
  std::unique_ptr<WebWindow> window_;
  std::unique_ptr<Presenter> presenter_;
  PlayerKeys player_;
  WebPads pads_;
  InputQueue input_;
  std::unique_ptr<InputRouter> router_;
  std::unique_ptr<WebPump> pump_;
  std::unique_ptr<ModalBoxes> boxes_;
  WebPictureFiles files_;
  WebDisplayModes modes_;
  WebSound sound_;
  SilentSound silence_;
  bool sound_on_ = true;
  std::optional<Platform> services_;
};

}  // namespace

Expected<std::unique_ptr<WebPlatform>, std::string> WebPlatform::Create(const WebOptions& options) {
  auto platform = std::make_unique<WebPlatformImpl>();
  if (auto started = platform->Start(options); !started) return Fail(started.error());
  return std::unique_ptr<WebPlatform>(std::move(platform));
}

}  // namespace mc
