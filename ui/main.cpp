// Mazecaster: starts the platform, builds the window and hands it the game.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "ui/builtin_pictures.h"
#include "ui/builtin_sounds.h"
#include "ui/demo/run_demo.h"
#include "ui/run_game.h"

namespace {

constexpr const char* kUsage =
    "usage: mazecaster [--window] [--scale N] [--fps N] [--no-vsync] [--no-sound] [--verbose]\n"
    "                  [--record FILE | --playdemo FILE | --timedemo FILE]\n"
    "  (no option)   fill the screen, the picture scaled by the largest whole factor that fits\n"
    "  --window      play in a 640 x 480 window instead (Alt+Enter switches while playing)\n"
    "  --scale N     that window N times larger (1 to 8; at most what fits the screen)\n"
    "  --fps N       run at N frames a second (10 to 1000; 35 unless told otherwise)\n"
    "  --no-vsync    draw frames as fast as the machine allows\n"
    "  --no-sound    play silently, without opening an audio device\n"
    "  --verbose     say on stderr how the picture reaches the screen\n"
    "  --record FILE     play, and write the session to FILE as a demo\n"
    "  --playdemo FILE   replay a demo at its own pace\n"
    "  --timedemo FILE   replay a demo as fast as it goes and print its frame rate\n"
    "                    (with SDL_VIDEODRIVER=dummy it needs no display)\n";

// What the game is run for.
struct Session {
  enum class Kind { kPlay, kRecord, kPlayDemo, kTimeDemo } kind = Kind::kPlay;
  std::string demo;
};

// The value of a numeric option: a whole number from `lo` to `hi`, stored
// in `out`; false (said on stderr) when it is not one.
bool TakeWholeNumber(const std::string& option, const char* text, long lo, long hi, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < lo || value > hi) {
    std::fprintf(stderr, "mazecaster: %s takes a whole number from %ld to %ld\n", option.c_str(), lo, hi);
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

bool ParseArguments(int argc, char** argv, mc::SdlOptions& options, Session& session) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--window") {
      options.window = true;
    } else if (arg == "--fullscreen") {
      options.window = false;  // the default; kept for the command lines that name it
    } else if (arg == "--no-vsync") {
      options.vsync = false;
    } else if (arg == "--no-sound") {
      options.sound = false;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--scale" && i + 1 < argc) {
      if (!TakeWholeNumber(arg, argv[++i], 1, 8, options.scale)) return false;
      options.window = true;  // a scale is a window's
    } else if (arg == "--fps" && i + 1 < argc) {
      if (!TakeWholeNumber(arg, argv[++i], 10, 1000, options.fps)) return false;
    } else if ((arg == "--record" || arg == "--playdemo" || arg == "--timedemo") && i + 1 < argc) {
      if (session.kind != Session::Kind::kPlay) {
        std::fprintf(stderr, "mazecaster: one of --record, --playdemo and --timedemo at a time\n");
        return false;
      }
      session.kind = arg == "--record"     ? Session::Kind::kRecord
                     : arg == "--playdemo" ? Session::Kind::kPlayDemo
                                           : Session::Kind::kTimeDemo;
      session.demo = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else {
      std::fprintf(stderr, "mazecaster: unknown option %s\n%s", arg.c_str(), kUsage);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  mc::SdlOptions options;
  Session session;
  if (!ParseArguments(argc, argv, options, session)) return 2;
  // A timedemo measures the game, not the display's pace, and its frames
  // would only rattle through the sounds.
  if (session.kind == Session::Kind::kTimeDemo) {
    options.vsync = false;
    options.sound = false;
  }

  auto created = mc::SdlPlatform::Create(options);
  if (!created) {
    std::fprintf(stderr, "mazecaster: %s\n", created.error().c_str());
    mc::SdlPlatform::ShowStartupError("The game cannot start: " + created.error());
    return 1;
  }
  mc::SdlPlatform& sdl = **created;
  const mc::Platform& platform = sdl.Services();

  mc::BuiltinPictures pictures;
  auto title = sdl.DecodePicture(mc::builtin::TitlePictureJpeg());
  auto background = sdl.DecodePicture(mc::builtin::ViewBackgroundBmp());
  if (!title || !background) {
    std::fprintf(stderr, "mazecaster: %s\n", (!title ? title.error() : background.error()).c_str());
    return 1;
  }
  pictures.title = std::move(*title);
  pictures.view_background = std::move(*background);
  sdl.SetIcon(mc::builtin::IconPicture());
  std::vector<mc::SoundClip> sounds;
  for (const mc::SoundEffect effect : mc::kSoundEffects) sounds.push_back({effect, mc::builtin::SoundWav(effect)});
  // A sound that does not decode leaves its effect silent; the game plays on.
  if (const auto loaded = sdl.LoadSounds(sounds); !loaded)
    std::fprintf(stderr, "mazecaster: %s\n", loaded.error().c_str());

  switch (session.kind) {
    case Session::Kind::kRecord:
      return mc::demo::RecordGame(platform, std::move(pictures), session.demo);
    case Session::Kind::kPlayDemo:
      return mc::demo::ReplayDemo(platform, std::move(pictures), session.demo, true).status;
    case Session::Kind::kTimeDemo: {
      const auto result = mc::demo::ReplayDemo(platform, std::move(pictures), session.demo, false);
      if (result.status == 0) std::printf("%s\n", mc::demo::TimedemoLine(result).c_str());
      return result.status;
    }
    case Session::Kind::kPlay:
      break;
  }
  return mc::RunGame(platform, std::move(pictures));
}
