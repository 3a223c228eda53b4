#include "ui/command_line.h"

#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/demo/demo_file.h"

namespace mc {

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
    "  --no-smooth      one picture a frame, not the steps between at the display's refresh\n"
    "  --refresh=N      the display refreshes N times a second (20 to 1000; SDL's word, or 60)\n"
    "  --no-sound       play silently, without opening an audio device\n"
    "  --verbose        say on stderr how the picture reaches the screen\n"
    "  --mouse-turning  turn with the mouse (held while playing) and a pad's right stick too\n"
    "  --wall-sliding   a step into a wall slides along it instead of stopping\n"
    "  --no-config      neither read nor write the settings file (~/.config/mazecaster/mazecaster.conf)\n"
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

// A mistake on the command line: named on stderr, then the help pointed at.
Unexpected<CommandLineAnswer> Mistake(const std::string& what) {
  if (!what.empty()) std::fprintf(stderr, "mazecaster: %s\n", what.c_str());
  std::fputs("Try 'mazecaster --help'.\n", stderr);
  return Fail(CommandLineAnswer{kUsageError});
}

// The options. The values of long-only options start past every short
// option's character. A new option is a value here, a row in kOptionRows, a
// case in ParseCommandLine and a line in kUsage.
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
  kPlayLevel,
  kTextureSet,
  kCollision,
  kNoConfig,
  kMouseTurning,
  kWallSliding,
  kNoSmooth,
  kRefresh,
};

// Each option once, with the front ends that take it: the browser's page
// passes only a pace, smooth motion's off switch, a demo, or the level
// editor's game to play at once.
// The settings file names the options it may hold by their names here
// (`fullscreen = false`), so each is named in one place.
struct OptionRow {
  option getopt;
  bool in_browser;
  bool in_desktop = true;
  bool in_file = false;
};
constexpr OptionRow kOptionRows[] = {
    {{"window", no_argument, nullptr, kWindow}, false},
    {{"fullscreen", no_argument, nullptr, kFullscreen}, false, true, true},
    {{"scale", required_argument, nullptr, kScale}, false},
    {{"integer-scale", no_argument, nullptr, kIntegerScale}, false, true, true},
    {{"no-config", no_argument, nullptr, kNoConfig}, false},
    {{"fps", required_argument, nullptr, kFps}, true},
    {{"no-vsync", no_argument, nullptr, kNoVsync}, false},
    {{"no-smooth", no_argument, nullptr, kNoSmooth}, true},
    {{"refresh", required_argument, nullptr, kRefresh}, false},
    {{"no-sound", no_argument, nullptr, kNoSound}, false},
    {{"verbose", no_argument, nullptr, kVerbose}, false},
    {{"help", no_argument, nullptr, kHelp}, false},
    {{"version", no_argument, nullptr, kVersion}, false},
    {{"levels", required_argument, nullptr, kLevels}, false},
    {{"record", required_argument, nullptr, kRecord}, true},
    {{"playdemo", required_argument, nullptr, kPlayDemo}, true},
    {{"timedemo", required_argument, nullptr, kTimeDemo}, true},
    {{"play", required_argument, nullptr, kPlayLevel}, true, false},
    {{"set", required_argument, nullptr, kTextureSet}, true, false},
    {{"collision", no_argument, nullptr, kCollision}, true, false},
    {{demo::kMouseTurning.data(), no_argument, nullptr, kMouseTurning}, true, true, true},
    {{demo::kWallSliding.data(), no_argument, nullptr, kWallSliding}, true, true, true},
};

// getopt_long's table of the options a front end takes, ended by zeros.
std::vector<option> GetoptTable(FrontEnd front_end) {
  std::vector<option> table;
  for (const OptionRow& row : kOptionRows)
    if (front_end == FrontEnd::kDesktop ? row.in_desktop : row.in_browser) table.push_back(row.getopt);
  table.push_back({nullptr, 0, nullptr, 0});
  return table;
}
// ':' first: a missing value comes back as ':', told apart from an unknown option.
constexpr const char* kShortOptions = ":h";

// The long option with the value `id`; nullptr when none has it.
const option* FindOption(int id) {
  for (const OptionRow& row : kOptionRows)
    if (row.getopt.val == id) return &row.getopt;
  return nullptr;
}

// The name of the option with the value `id`, as a player types it.
std::string OptionName(int id) {
  if (const option* o = FindOption(id)) return std::string("--") + o->name;
  return std::string("-") + static_cast<char>(id);
}

// The value of a numeric option: a whole number from `lo` to `hi`, or what
// is wrong with it.
Expected<int, std::string> WholeNumber(int id, const char* text, long lo, long hi) {
  if (*text == '\0') return Fail(OptionName(id) + " needs a value");  // --scale= with nothing after it
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // Digits only: strtol would also take leading blanks and a sign.
  if (*text < '0' || *text > '9' || *end != '\0' || value < lo || value > hi)
    return Fail(OptionName(id) + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                ", not '" + text + "'");
  return static_cast<int>(value);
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

// The game the level editor's Play starts at once, made by the first of
// its options.
FirstGame& FirstGameOf(CommandLine& line) {
  return line.session.first_game ? *line.session.first_game : line.session.first_game.emplace();
}

// The session a demo option asks for.
SessionKind SessionKindOf(int id) {
  switch (id) {
    case kRecord: return SessionKind::kRecord;
    case kPlayDemo: return SessionKind::kPlayDemo;
    default: return SessionKind::kTimeDemo;
  }
}

}  // namespace

bool SettingsFileTakes(std::string_view option_name) {
  for (const OptionRow& row : kOptionRows)
    if (row.in_file && option_name == row.getopt.name) return true;
  return false;
}

PlayerChoices ChoicesOf(const CommandLine& line) {
  PlayerChoices choices;
  choices.mouse_turning = line.mouse_turning;
  choices.wall_sliding = line.wall_sliding;
  return choices;
}

Expected<CommandLine, CommandLineAnswer> ParseCommandLine(int argc, char** argv, FrontEnd front_end) {
  CommandLine line;
  const std::vector<option> options = GetoptTable(front_end);
  opterr = 0;  // the messages are ours
  optind = 1;
  for (;;) {
    const int id = getopt_long(argc, argv, kShortOptions, options.data(), nullptr);
    if (id == -1) break;
    switch (id) {
      case kWindow:
        line.window = true;
        line.fullscreen_given = true;
        break;
      case kFullscreen:
        line.window = false;
        line.fullscreen_given = true;
        break;
      case kScale: {
        const auto scale = WholeNumber(id, optarg, 1, 8);
        if (!scale) return Mistake(scale.error());
        line.scale = *scale;
        line.scale_given = true;
        line.window = true;  // a scale is a window's
        line.fullscreen_given = true;
        break;
      }
      case kFps: {
        const auto fps = WholeNumber(id, optarg, 10, 1000);
        if (!fps) return Mistake(fps.error());
        line.fps = *fps;
        break;
      }
      case kIntegerScale:
        line.integer_scale = true;
        line.integer_scale_given = true;
        break;
      case kNoConfig: line.no_config = true; break;
      case kNoVsync: line.vsync = false; break;
      case kNoSmooth: line.smooth = false; break;
      case kRefresh: {
        const auto refresh = WholeNumber(id, optarg, 20, 1000);
        if (!refresh) return Mistake(refresh.error());
        line.refresh = *refresh;
        break;
      }
      case kNoSound: line.sound = false; break;
      case kVerbose: line.verbose = true; break;
      case kMouseTurning: line.mouse_turning = true; break;
      case kWallSliding: line.wall_sliding = true; break;
      case kHelp:
        if (front_end == FrontEnd::kBrowser) return Mistake("unknown option -h");
        std::fputs(kUsage, stdout);
        return Fail(CommandLineAnswer{0});
      case kVersion: std::fputs(kVersionText, stdout); return Fail(CommandLineAnswer{0});
      case kLevels:
        if (*optarg == '\0') return Mistake("--levels needs a folder");  // would quietly read the game's own levels
        line.levels_folder = optarg;
        break;
      case kRecord:
      case kPlayDemo:
      case kTimeDemo: {
        const SessionKind kind = SessionKindOf(id);
        if (*optarg == '\0') return Mistake(OptionName(id) + " needs a file");  // --record= with nothing after it
        if (line.session.kind == kind) return Mistake(OptionName(id) + " given twice");  // which of the two was meant?
        if (line.session.kind != SessionKind::kPlay)
          return Mistake("one of --record, --playdemo and --timedemo at a time");
        line.session.kind = kind;
        line.session.demo = optarg;
        break;
      }
      case kPlayLevel:
        FirstGameOf(line).level_path = optarg;
        break;
      case kTextureSet:
        FirstGameOf(line).wierd = std::string(optarg) == "Wierd";
        break;
      case kCollision:
        FirstGameOf(line).collision = true;
        break;
      default:
        SayWhatWentWrong(id, argv);
        return Mistake("");
    }
  }
  if (line.session.first_game && line.session.first_game->level_path.empty())
    return Mistake("--set and --collision go with --play LEVEL");
  if (optind < argc)
    return Mistake(std::string("unexpected argument '") + argv[optind] + "' (the game takes options only)");
  return line;
}

}  // namespace mc
