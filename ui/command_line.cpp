#include "ui/command_line.h"

#include <getopt.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ui/demo/demo_file.h"
#include "ui/setting_table.h"

namespace mc {

namespace {

constexpr const char* kUsageTop =
    "usage: mazecaster [OPTION]...\n"
    "A first-person maze game: walk with the arrow keys and find the exit.\n";
constexpr const char* kUsageEnd =
    "A value may follow its option after '=' or as the next argument.\n"
    "Keys: arrows walk and turn, S options, C screenshot, M map, Esc quits;\n"
    "the settings file may bind others. See mazecaster(6).\n";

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

// The options that are no setting: what the game is run for. The settings'
// options come from the table of settings (ui/setting_table.h), with ids
// from kFirstSetting on: twice the row's index, plus one for its "off".
enum OptionId : int {
  kHelp = 'h',
  kVersion = 256,
  kRecord,
  kPlayDemo,
  kTimeDemo,
  kPlayLevel,
  kTextureSet,
  kCollision,
  kAddress,
  kFirstSetting = 1024,
};

// Each option once, with the front ends that take it: the browser's page
// passes its address, a demo, or the level editor's game to play at once.
struct OptionRow {
  option getopt;
  bool in_browser;
  bool in_desktop = true;
  const char* help = nullptr;  // "--name" and its help line, on the desktop
  const char* value_name = nullptr;
};
constexpr OptionRow kSessionRows[] = {
    {{"record", required_argument, nullptr, kRecord}, true, true, "play, and write the session to FILE as a demo", "FILE"},
    {{"playdemo", required_argument, nullptr, kPlayDemo}, true, true, "replay a demo at its own pace", "FILE"},
    {{"timedemo", required_argument, nullptr, kTimeDemo}, true, true,
     "replay a demo as fast as it goes and print its frame rate (with SDL_VIDEODRIVER=dummy it needs no display)",
     "FILE"},
    {{"help", no_argument, nullptr, kHelp}, false, true, "show this help and exit"},
    {{"version", no_argument, nullptr, kVersion}, false, true, "show the version and exit"},
    {{"play", required_argument, nullptr, kPlayLevel}, true, false},
    {{"set", required_argument, nullptr, kTextureSet}, true, false},
    {{"collision", no_argument, nullptr, kCollision}, true, false},
    {{"address", required_argument, nullptr, kAddress}, true, false},
};

// The settings' options: --name (a flag turned on, or its value) and --off.
struct SettingOption {
  const SettingRow* row;
  bool off;
};
std::optional<SettingOption> SettingOfId(int id) {
  const auto rows = SettingRows();
  if (id < kFirstSetting || id >= kFirstSetting + 2 * static_cast<int>(rows.size())) return std::nullopt;
  return SettingOption{&rows[static_cast<std::size_t>((id - kFirstSetting) / 2)], (id - kFirstSetting) % 2 == 1};
}

// The options of the settings a front end takes.
std::vector<option> SettingOptions(FrontEnd front_end) {
  std::vector<option> options;
  if (front_end != FrontEnd::kDesktop) return options;  // the page gives its address instead
  const auto rows = SettingRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SettingRow& row = rows[i];
    if (!(row.from & kFromLine)) continue;
    const int id = kFirstSetting + 2 * static_cast<int>(i);
    if (!row.help.empty())
      options.push_back({row.name.data(), row.kind == SettingKind::kFlag ? no_argument : required_argument, nullptr, id});
    if (!row.off.empty()) options.push_back({row.off.data(), no_argument, nullptr, id + 1});
  }
  return options;
}

// getopt_long's table of the options a front end takes, ended by zeros.
std::vector<option> GetoptTable(FrontEnd front_end) {
  std::vector<option> table = SettingOptions(front_end);
  for (const OptionRow& row : kSessionRows)
    if (front_end == FrontEnd::kDesktop ? row.in_desktop : row.in_browser) table.push_back(row.getopt);
  table.push_back({nullptr, 0, nullptr, 0});
  return table;
}
// ':' first: a missing value comes back as ':', told apart from an unknown option.
constexpr const char* kShortOptions = ":h";

// The name of the option with the value `id`, as a player types it; "" when
// no option has it.
std::string OptionName(int id) {
  if (const auto setting = SettingOfId(id))
    return "--" + std::string(setting->off ? setting->row->off : setting->row->name);
  for (const OptionRow& row : kSessionRows)
    if (row.getopt.val == id) return std::string("--") + row.getopt.name;
  if (id > 0 && id < 256) return std::string("-") + static_cast<char>(id);
  return "";
}

// The help: each option on a line, its words wrapped within 80 columns.
constexpr std::size_t kHelpWidth = 80;
constexpr std::size_t kHelpIndent = 19;
std::string HelpLine(const std::string& option, std::string_view help) {
  const std::string indent(kHelpIndent, ' ');
  std::string out;
  std::string line = "  " + option;
  // An option too long for its column has its words on the next line.
  if (line.size() + 2 > kHelpIndent) {
    out += line + "\n";
    line = indent;
  }
  line.resize(kHelpIndent, ' ');
  while (!help.empty()) {
    const std::size_t space = help.find(' ');
    const std::string_view word = help.substr(0, space);
    help = space == std::string_view::npos ? std::string_view() : help.substr(space + 1);
    if (line.size() > kHelpIndent && line.size() + 1 + word.size() > kHelpWidth) {
      out += line + "\n";
      line = indent;
    }
    if (line.size() > kHelpIndent) line += ' ';
    line += word;
  }
  return out + line + "\n";
}

std::string Usage() {
  std::string usage = kUsageTop;
  usage += HelpLine("(no option)", "fill the screen, the picture as large as fits, crisp, centred on black");
  for (const SettingRow& row : SettingRows()) {
    if (!(row.from & kFromLine)) continue;
    const std::string value = row.value_name.empty() ? "" : "=" + std::string(row.value_name);
    if (!row.off.empty()) usage += HelpLine("--" + std::string(row.off), row.off_help);
    if (!row.help.empty()) usage += HelpLine("--" + std::string(row.name) + value, row.help);
  }
  for (const OptionRow& row : kSessionRows) {
    if (!row.help) continue;
    const std::string value = row.value_name ? "=" + std::string(row.value_name) : "";
    usage += HelpLine(row.getopt.val == kHelp ? "-h, --help" : "--" + std::string(row.getopt.name) + value, row.help);
  }
  return usage + kUsageEnd;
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

bool KnownOption(int id) {
  if (SettingOfId(id)) return true;
  for (const OptionRow& row : kSessionRows)
    if (row.getopt.val == id) return true;
  return false;
}

// Why getopt_long stopped at the argument before `optind`: a missing value,
// a value given to an option that takes none, or an option it does not know.
void SayWhatWentWrong(int result, char** argv) {
  if (result == ':')
    std::fprintf(stderr, "mazecaster: %s needs a value\n", OptionName(optopt).c_str());
  else if (KnownOption(optopt))  // known, so it was given a value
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

// A setting's option: a flag turned on (or off), or its value.
std::optional<std::string> TakeOption(int id, SettingOption setting, CommandLine& line) {
  const SettingRow& row = *setting.row;
  Settings& given = line.given;
  if (row.kind == SettingKind::kFlag) {
    (void)TakeSetting(row, setting.off ? "false" : "true", given);
  } else if (row.kind == SettingKind::kWhole) {
    const auto whole = WholeNumber(id, optarg, row.lo, row.hi);
    if (!whole) return whole.error();
    (void)TakeSetting(row, std::to_string(*whole), given);
  } else if (*optarg == '\0') {
    // An empty folder would quietly be the game's own.
    return OptionName(id) + " needs a " + (row.value_name == "DIR" ? "folder" : "value");
  } else if (const auto wrong = TakeSetting(row, optarg, given)) {
    return OptionName(id) + ": " + *wrong;
  }
  // A scale is a window's.
  if (const auto* whole = std::get_if<WholeMember>(&row.member); whole && whole->given == &Settings::scale)
    given.fullscreen = false;
  return std::nullopt;
}

}  // namespace

Expected<CommandLine, CommandLineAnswer> ParseCommandLine(int argc, char** argv, FrontEnd front_end) {
  CommandLine line;
  const std::vector<option> options = GetoptTable(front_end);
  opterr = 0;  // the messages are ours
  optind = 1;
  for (;;) {
    const int id = getopt_long(argc, argv, kShortOptions, options.data(), nullptr);
    if (id == -1) break;
    switch (id) {
      case kHelp:
        if (front_end == FrontEnd::kBrowser) return Mistake("unknown option -h");
        std::fputs(Usage().c_str(), stdout);
        return Fail(CommandLineAnswer{0});
      case kVersion: std::fputs(kVersionText, stdout); return Fail(CommandLineAnswer{0});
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
      case kAddress:
        // The page's address chooses for its visit, as a command line does;
        // what it cannot use is said, and the game starts all the same.
        line.given = SettingsOfAddress(optarg, [](const std::string& what) {
          std::fprintf(stderr, "mazecaster: the page's address: %s\n", what.c_str());
        });
        break;
      default: {
        const auto setting = SettingOfId(id);
        if (!setting) {
          SayWhatWentWrong(id, argv);
          return Mistake("");
        }
        if (const auto wrong = TakeOption(id, *setting, line)) return Mistake(*wrong);
        break;
      }
    }
  }
  if (line.session.first_game && line.session.first_game->level_path.empty())
    return Mistake("--set and --collision go with --play LEVEL");
  if (optind < argc)
    return Mistake(std::string("unexpected argument '") + argv[optind] + "' (the game takes options only)");
  return line;
}

}  // namespace mc
