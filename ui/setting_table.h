#pragma once
// Every setting of the game, once: its name (the command line's option,
// the settings file's key, the page's field and address parameter, a
// demo's word), its kind and range, its default, where it may come from,
// and the member it fills. The command line's options and --help, the
// settings file and the page's JSON, the merging of them, a demo's choices
// and the page's Settings panel are all read from this table; adding a
// setting is one row here and the code that uses its member.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/game_state.h"
#include "platform/player_keys.h"

namespace mc {

// The values one place gives (the command line, the file, the page): each
// setting it gives, none for those it leaves alone.
struct Settings {
  std::optional<bool> fullscreen;
  std::optional<WindowSize> window_size;
  std::optional<int> scale;
  std::optional<bool> integer_scale;
  std::optional<int> fps;
  std::optional<bool> vsync;
  std::optional<bool> smooth;
  std::optional<int> refresh;
  std::optional<bool> sound;
  std::optional<int> volume;  // 0 to kVolumeSteps
  std::optional<bool> mute;
  std::optional<bool> mouse_turning;
  std::optional<bool> wall_sliding;
  std::optional<bool> verbose;
  std::optional<std::string> levels;
  std::optional<bool> config;
  // The [keys] lines, action and keys as written, in the file's order.
  std::vector<std::pair<std::string, std::string>> keys;
};

// What a run starts with: every setting with its value, the command line's
// over the file's over the table's default (StartDefaults()).
struct StartOptions {
  bool fullscreen = false;
  std::optional<WindowSize> window_size;  // none: the scale's
  int scale = 0;
  bool integer_scale = false;
  int fps = 0;
  bool vsync = false;
  bool smooth = false;
  int refresh = 0;  // 0: as the machine says
  bool sound = false;
  int volume = 0;
  bool mute = false;
  bool verbose = false;
  std::string levels;  // "": the game's own Levels/
  bool config = false;  // false: nothing is read or kept (--no-config)
  // The comforts that change how the player moves, which a demo records.
  PlayerChoices choices;

  VolumeSetting Volume() const { return {volume, mute}; }
};

enum class SettingKind {
  kFlag,     // true or false; an option turns it on, or off ("--no-...")
  kWhole,    // a whole number from lo to hi
  kPercent,  // 0 to 100 in steps of 100 / hi, kept as 0 to hi
  kSize,     // WIDTHxHEIGHT, at least lo x hi
  kText,     // a word, such as a folder
};

// Where a setting may come from.
enum SettingFrom : unsigned {
  kFromLine = 1u << 0,     // the desktop's command line
  kFromAddress = 1u << 1,  // the browser page's address (?name=value), its command line
  kFromFile = 1u << 2,     // the settings file, and what the page keeps
  kFromPage = 1u << 3,     // the page's Settings panel shows it
  kFromDemo = 1u << 4,     // a demo records it (it changes how the player moves)
};

// The member a setting fills, in the values one place gives and in the run.
template <typename T, typename Run = T>
struct SettingMember {
  std::optional<T> Settings::*given;
  Run StartOptions::*run;
};
using FlagMember = SettingMember<bool>;
using WholeMember = SettingMember<int>;
using SizeMember = SettingMember<WindowSize, std::optional<WindowSize>>;
using TextMember = SettingMember<std::string>;
// A comfort a demo records fills the run's PlayerChoices.
struct ChoiceMember {
  std::optional<bool> Settings::*given;
  bool PlayerChoices::*run;
};
using SettingMemberOf = std::variant<FlagMember, WholeMember, SizeMember, TextMember, ChoiceMember>;

struct SettingRow {
  std::string_view name;
  SettingKind kind;
  int lo = 0, hi = 0;  // a number's range, a percentage's steps, a size's least
  std::string_view fallback = {};  // the default, as the file writes it ("" for none)
  unsigned from = 0;          // SettingFrom
  SettingMemberOf member;
  // The command line: --name turns a flag on, or takes the value; `off`
  // ("window", "no-smooth") turns a flag off. Each with its help.
  std::string_view help = {};  // "": --name is no option
  std::string_view off = {};
  std::string_view off_help = {};
  std::string_view value_name = {};  // "N", "DIR"
  // The page's Settings panel: its group and label.
  std::string_view group = {};
  std::string_view label = {};
  std::string_view note = {};
};

std::span<const SettingRow> SettingRows();
// The row named `name` that may come from `from`; nullptr when none.
const SettingRow* FindSetting(std::string_view name, unsigned from);

// Takes `text` as the row's value into `into`; what is wrong with it.
std::optional<std::string> TakeSetting(const SettingRow& row, std::string_view text, Settings& into);
// The row's value in `settings` as the file writes it; none when unset.
std::optional<std::string> SettingText(const SettingRow& row, const Settings& settings);
// Every setting at its default.
StartOptions StartDefaults();
// Sets the row's member in the run from `settings`, when given there.
void ApplySetting(const SettingRow& row, const Settings& settings, StartOptions& run);

// The comforts a demo records, by their names, in the table's order.
std::vector<std::string_view> ChoiceNames(const PlayerChoices& choices);
// Turns on the comfort named `name`; false when no comfort has it.
bool ChooseByName(std::string_view name, PlayerChoices& choices);
// The comforts' names as a list ("a, b and c"), for a message.
std::string ChoiceNamesText();

// The settings the page's address gives (?fps=60&smooth=0&mute): a flag
// with no value is on. What cannot be used is told to `warn`.
Settings SettingsOfAddress(std::string_view query, const std::function<void(const std::string&)>& warn);

}  // namespace mc
