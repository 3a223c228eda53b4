// Mazecaster: starts the platform, builds the window and hands it the game.

#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "ui/builtin_pictures.h"
#include "ui/builtin_sounds.h"
#include "ui/demo/run_demo.h"
#include "ui/run_game.h"

namespace {

constexpr const char* kUsage =
    "usage: mazecaster [OPTION]...\n"
    "A first-person maze game: walk with the arrow keys and find the exit.\n"
    "  (no option)      fill the screen, the picture as large as fits, crisp, centred on black\n"
    "  --window         play in a 640 x 480 window instead (Alt+Enter switches while playing)\n"
    "  --fullscreen     fill the screen (the default)\n"
    "  --scale=N        that window N times larger (1 to 8; at most what fits the screen)\n"
    "  --integer-scale  enlarge the picture by whole factors only (2x, 3x...)\n"
    "  --fps=N          run at N frames a second (10 to 1000; 35 unless told otherwise)\n"
    "  --no-vsync       draw frames as fast as the machine allows\n"
    "  --no-sound       play silently, without opening an audio device\n"
    "  --verbose        say on stderr how the picture reaches the screen\n"
    "  --levels=DIR     read level N from DIR/N.bmp instead of the game's own Levels/\n"
    "  --record=FILE    play, and write the session to FILE as a demo\n"
    "  --playdemo=FILE  replay a demo at its own pace\n"
    "  --timedemo=FILE  replay a demo as fast as it goes and print its frame rate\n"
    "                   (with SDL_VIDEODRIVER=dummy it needs no display)\n"
    "  -h, --help       show this help and exit\n"
    "  --version        show the version and exit\n"
    "A value may follow its option after '=' or as the next argument.\n"
    "Keys: arrows walk and turn, S options, C screenshot, M map, Esc quits. See mazecaster(6).\n";

constexpr const char* kVersionText =
    "mazecaster " MAZECASTER_VERSION "\n"
    "Copyright (c) 2026 The Mazecaster developers\n"
    "MIT licence: free to use, copy, change and share; no warranty.\n";

// Exit statuses: 1 belongs to the game (it could not start, or had to stop).
constexpr int kUsageError = 2;

// Points at the help after a mistake on the command line has been named.
int UsageError() {
  std::fputs("Try 'mazecaster --help'.\n", stderr);
  return kUsageError;
}

// What the command line asks for. The values of long-only options start
// past every short option's character. A new option is a value here, a row
// in kOptions, a case in ParseArguments and a line in kUsage.
enum OptionId : int {
  kHelp = 'h',
  kWindow = 256,
  kFullscreen,
  kScale,
  kIntegerScale,
  kFps,
  kNoVsync,
  kNoSound,
  kVerbose,
  kVersion,
  kLevels,
  kRecord,
  kPlayDemo,
  kTimeDemo,
};

constexpr option kOptions[] = {
    {"window", no_argument, nullptr, kWindow},
    {"fullscreen", no_argument, nullptr, kFullscreen},
    {"scale", required_argument, nullptr, kScale},
    {"integer-scale", no_argument, nullptr, kIntegerScale},
    {"fps", required_argument, nullptr, kFps},
    {"no-vsync", no_argument, nullptr, kNoVsync},
    {"no-sound", no_argument, nullptr, kNoSound},
    {"verbose", no_argument, nullptr, kVerbose},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"levels", required_argument, nullptr, kLevels},
    {"record", required_argument, nullptr, kRecord},
    {"playdemo", required_argument, nullptr, kPlayDemo},
    {"timedemo", required_argument, nullptr, kTimeDemo},
    {nullptr, 0, nullptr, 0},
};
// ':' first: a missing value comes back as ':', told apart from an unknown option.
constexpr const char* kShortOptions = ":h";

// The long option with the value `id`; nullptr when none has it.
const option* FindOption(int id) {
  for (const option& o : kOptions)
    if (o.name && o.val == id) return &o;
  return nullptr;
}

// The name of the option with the value `id`, as a player types it.
std::string OptionName(int id) {
  if (const option* o = FindOption(id)) return std::string("--") + o->name;
  return std::string("-") + static_cast<char>(id);
}

// The value of a numeric option: a whole number from `lo` to `hi`, stored
// in `out`; false (said on stderr) when it is not one.
bool TakeWholeNumber(int id, const char* text, long lo, long hi, int& out) {
  if (*text == '\0') {  // --scale= with nothing after it
    std::fprintf(stderr, "mazecaster: %s needs a value\n", OptionName(id).c_str());
    return false;
  }
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < lo || value > hi) {
    std::fprintf(stderr, "mazecaster: %s takes a whole number from %ld to %ld, not '%s'\n", OptionName(id).c_str(),
                 lo, hi, text);
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

// Why getopt_long stopped at the argument before `optind`: a missing value,
// a value given to an option that takes none, or an option it does not know.
void SayWhatWentWrong(int result, char** argv) {
  if (result == ':')
    std::fprintf(stderr, "mazecaster: %s needs a value\n", OptionName(optopt).c_str());
  else if (FindOption(optopt))  // known, so it was given a value
    std::fprintf(stderr, "mazecaster: %s takes no value\n", OptionName(optopt).c_str());
  else if (optopt != 0)
    std::fprintf(stderr, "mazecaster: unknown option -%c\n", optopt);
  else
    std::fprintf(stderr, "mazecaster: unknown or ambiguous option %s\n", argv[optind - 1]);
}

// What the game is run for: play, or a demo recorded or replayed.
struct Session {
  int kind = 0;  // 0 to play; else kRecord, kPlayDemo or kTimeDemo
  std::string demo;
};

// Reads the options into `options` and `session`. Returns the exit status
// when the command line is answered without playing (help, version, a
// mistake).
std::optional<int> ParseArguments(int argc, char** argv, mc::SdlOptions& options, Session& session) {
  opterr = 0;  // the messages are ours
  for (;;) {
    const int id = getopt_long(argc, argv, kShortOptions, kOptions, nullptr);
    if (id == -1) break;
    switch (id) {
      case kWindow: options.window = true; break;
      case kFullscreen: options.window = false; break;
      case kScale:
        if (!TakeWholeNumber(id, optarg, 1, 8, options.scale)) return UsageError();
        options.window = true;  // a scale is a window's
        break;
      case kFps:
        if (!TakeWholeNumber(id, optarg, 10, 1000, options.fps)) return UsageError();
        break;
      case kIntegerScale: options.integer_scale = true; break;
      case kNoVsync: options.vsync = false; break;
      case kNoSound: options.sound = false; break;
      case kVerbose: options.verbose = true; break;
      case kHelp: std::fputs(kUsage, stdout); return 0;
      case kVersion: std::fputs(kVersionText, stdout); return 0;
      case kLevels: options.levels_folder = optarg; break;
      case kRecord:
      case kPlayDemo:
      case kTimeDemo:
        if (session.kind != 0 && session.kind != id) {
          std::fprintf(stderr, "mazecaster: one of --record, --playdemo and --timedemo at a time\n");
          return UsageError();
        }
        session.kind = id;
        session.demo = optarg;
        break;
      default:
        SayWhatWentWrong(id, argv);
        return UsageError();
    }
  }
  if (optind < argc) {
    std::fprintf(stderr, "mazecaster: unexpected argument '%s' (the game takes options only)\n", argv[optind]);
    return UsageError();
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  mc::SdlOptions options;
  Session session;
  if (const std::optional<int> answered = ParseArguments(argc, argv, options, session)) return *answered;
  // A timedemo measures the game, not the display's pace, and its frames
  // would only rattle through the sounds.
  if (session.kind == kTimeDemo) {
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
    case kRecord:
      return mc::demo::RecordGame(platform, std::move(pictures), session.demo);
    case kPlayDemo:
      return mc::demo::ReplayDemo(platform, std::move(pictures), session.demo, true).status;
    case kTimeDemo: {
      const auto result = mc::demo::ReplayDemo(platform, std::move(pictures), session.demo, false);
      if (result.status == 0) std::printf("%s\n", mc::demo::TimedemoLine(result).c_str());
      return result.status;
    }
    default:
      return mc::RunGame(platform, std::move(pictures));
  }
}
