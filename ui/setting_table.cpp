/*
 * Holds the single table of settings and the code that turns its rows into values. Each row gives
 * a setting's kind and range, the places it may come from, and a pair of member pointers.
 * TakeSetting parses text into the optional field of a Settings, SettingText writes that field
 * back as text, and ApplySetting copies it into a StartOptions, or into its PlayerChoices for a
 * comfort. StartDefaults applies each row's fallback, the comfort helpers work over ChoiceMember
 * rows only, and SettingsOfAddress reads an address's query through the same rows.
 */
#include "ui/setting_table.h"

#include <cctype>

#include "platform/quoted_text.h"

namespace mc {

namespace {

// The places a plain desktop setting may come from: the command line and the settings file.
constexpr unsigned kLineFile = kFromLine | kFromFile;
// A comfort: chosen anywhere, and recorded by a demo.
constexpr unsigned kComfort = kFromLine | kFromAddress | kFromFile | kFromPage | kFromDemo;

// The table. The command line's help lists the options in this order.
constexpr SettingRow kRows[] = {
    {.name = "fullscreen", .kind = SettingKind::kFlag, .fallback = "true", .from = kLineFile,
     .member = FlagMember{&Settings::fullscreen, &StartOptions::fullscreen},
     .help = "fill the screen (the default)",
     .off = "window", .off_help = "play in a 640 x 480 window instead (Alt+Enter switches while playing)"},
    // The size the player last gave the window; the file's alone.
    {.name = "window-size", .kind = SettingKind::kSize, .lo = 640, .hi = 480, .from = kFromFile,
     .member = SizeMember{&Settings::window_size, &StartOptions::window_size}},
    {.name = "scale", .kind = SettingKind::kWhole, .lo = 1, .hi = 8, .fallback = "1", .from = kFromLine,
     .member = WholeMember{&Settings::scale, &StartOptions::scale},
     .help = "that window N times larger (1 to 8; at most what fits the screen)", .value_name = "N"},
    {.name = "integer-scale", .kind = SettingKind::kFlag, .fallback = "false", .from = kLineFile,
     .member = FlagMember{&Settings::integer_scale, &StartOptions::integer_scale},
     .help = "enlarge the picture by whole factors only (2x, 3x...)"},
    {.name = "fps", .kind = SettingKind::kWhole, .lo = 10, .hi = 1000, .fallback = "35",
     .from = kFromLine | kFromAddress, .member = WholeMember{&Settings::fps, &StartOptions::fps},
     .help = "run at N frames a second (10 to 1000; 35 unless told otherwise)", .value_name = "N"},
    {.name = "vsync", .kind = SettingKind::kFlag, .fallback = "true", .from = kFromLine,
     .member = FlagMember{&Settings::vsync, &StartOptions::vsync},
     .off = "no-vsync", .off_help = "draw frames as fast as the machine allows"},
    {.name = "smooth", .kind = SettingKind::kFlag, .fallback = "true",
     .from = kFromLine | kFromAddress | kFromFile | kFromPage, .member = FlagMember{&Settings::smooth, &StartOptions::smooth},
     .off = "no-smooth", .off_help = "one picture a frame, not the steps between at the display's refresh",
     .group = "Motion", .label = "Smooth motion", .note = "pictures between the game's frames"},
    {.name = "refresh", .kind = SettingKind::kWhole, .lo = 20, .hi = 1000, .fallback = "0", .from = kFromLine,
     .member = WholeMember{&Settings::refresh, &StartOptions::refresh},
     .help = "the display refreshes N times a second (20 to 1000; SDL's word, or 60)", .value_name = "N"},
    {.name = "sound", .kind = SettingKind::kFlag, .fallback = "true", .from = kFromLine,
     .member = FlagMember{&Settings::sound, &StartOptions::sound},
     .off = "no-sound", .off_help = "play silently, without opening an audio device"},
    {.name = "verbose", .kind = SettingKind::kFlag, .fallback = "false", .from = kFromLine,
     .member = FlagMember{&Settings::verbose, &StartOptions::verbose},
     .help = "say on stderr how the picture reaches the screen"},
    {.name = "volume", .kind = SettingKind::kPercent, .hi = kVolumeSteps, .fallback = "100",
     .from = kFromFile | kFromPage, .member = WholeMember{&Settings::volume, &StartOptions::volume},
     .group = "Sound", .label = "Volume"},
    // The page's Sound button and the mute key are this one setting.
    {.name = "mute", .kind = SettingKind::kFlag, .fallback = "false", .from = kFromFile | kFromPage | kFromAddress,
     .member = FlagMember{&Settings::mute, &StartOptions::mute}, .group = "Sound", .label = "Mute"},
    {.name = "mouse-turning", .kind = SettingKind::kFlag, .fallback = "false", .from = kComfort,
     .member = ChoiceMember{&Settings::mouse_turning, &PlayerChoices::mouse_turning},
     .help = "turn with the mouse (held while playing) and a pad's right stick too",
     .group = "Motion", .label = "Mouse turning", .note = "the mouse turns, or a pad's right stick"},
    {.name = "wall-sliding", .kind = SettingKind::kFlag, .fallback = "false", .from = kComfort,
     .member = ChoiceMember{&Settings::wall_sliding, &PlayerChoices::wall_sliding},
     .help = "a step into a wall slides along it instead of stopping",
     .group = "Motion", .label = "Wall sliding", .note = "slide along a wall instead of stopping"},
    {.name = "config", .kind = SettingKind::kFlag, .fallback = "true", .from = kFromLine,
     .member = FlagMember{&Settings::config, &StartOptions::config},
     .off = "no-config", .off_help = "neither read nor write the settings file (~/.config/mazecaster/"
                                     "mazecaster.conf) nor the records: nothing of the run is kept"},
    {.name = "levels", .kind = SettingKind::kText, .from = kFromLine,
     .member = TextMember{&Settings::levels, &StartOptions::levels},
     .help = "read level N from DIR/N.bmp instead of the game's own Levels/", .value_name = "DIR"},
};

// Accepts exactly these lowercase words. Anything else, such as "True" or an empty value, gives
// none, so the caller can name the bad value.
std::optional<bool> ParseBool(std::string_view text) {
  for (const char* yes : {"true", "yes", "on", "1"})
    if (text == yes) return true;
  for (const char* no : {"false", "no", "off", "0"})
    if (text == no) return false;
  return std::nullopt;
}

// A whole number from `lo` to `hi`, digits only.
std::optional<int> ParseWhole(std::string_view text, int lo, int hi) {
  // Six digits at most keep value * 10 from overflowing an int before the range check. Signs and
  // spaces are refused. With lo 10 and hi 1000, "35" gives 35, while "5" and "35x" give none.
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < lo || value > hi) return std::nullopt;
  return value;
}

// "1280x960": at least the least size, at most a large screen's.
std::optional<WindowSize> ParseSize(std::string_view text, int least_width, int least_height) {
  // The text is cut at the first 'x' and both sides are read with ParseWhole. With a least size of
  // 640x480, "1280x960" gives 1280 by 960, while "600x480" and "1280x" give none.
  constexpr int kLargest = 16384;
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = ParseWhole(text.substr(0, x), least_width, kLargest);
  const auto height = ParseWhole(text.substr(x + 1), least_height, kLargest);
  if (!width || !height) return std::nullopt;
  return WindowSize{*width, *height};
}

// A value from the player's file or a stranger's link: its control bytes
// shown, never passed on to the terminal.
std::string Quoted(std::string_view text) { return QuotedText(text); }

// The usual visitor helper: one object whose call operators are those of each lambda, so
// std::visit picks the lambda by the member's type.
template <typename... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

std::span<const SettingRow> SettingRows() { return kRows; }

// Returns the first row whose name matches and whose places share a bit with `from`, so a name
// known only to the file is not found for the address.
const SettingRow* FindSetting(std::string_view name, unsigned from) {
  for (const SettingRow& row : kRows)
    if (row.name == name && (row.from & from) != 0) return &row;
  return nullptr;
}

// Nothing is written into `into` unless the text is valid, so a bad value leaves what was there
// before.
std::optional<std::string> TakeSetting(const SettingRow& row, std::string_view text, Settings& into) {
  const std::string name(row.name);
  switch (row.kind) {
    case SettingKind::kFlag: {
      const auto flag = ParseBool(text);
      if (!flag) return name + " is true or false, not " + Quoted(text);
      // A kFlag row holds either a FlagMember or a ChoiceMember. The catch-all lambda lets the
      // visit compile for the other member types.
      std::visit(Overloaded{[&](const FlagMember& m) { into.*m.given = flag; },
                            [&](const ChoiceMember& m) { into.*m.given = flag; }, [](const auto&) {}},
                 row.member);
      return std::nullopt;
    }
    case SettingKind::kWhole: {
      const auto whole = ParseWhole(text, row.lo, row.hi);
      if (!whole)
        return name + " is a whole number from " + std::to_string(row.lo) + " to " + std::to_string(row.hi) +
               ", not " + Quoted(text);
      // std::get throws when the row's member is not the one its kind implies, so each row's kind
      // and member must match.
      into.*std::get<WholeMember>(row.member).given = whole;
      return std::nullopt;
    }
    case SettingKind::kPercent: {
      // The percentage must fall on a whole step. With hi of 10, per_step is 10, so "70" is kept
      // as 7 and "75" is refused.
      const int per_step = 100 / row.hi;
      const auto percent = ParseWhole(text, 0, 100);
      if (!percent || *percent % per_step != 0)
        return name + " is a percentage in tens (0, 10 ... 100), not " + Quoted(text);
      into.*std::get<WholeMember>(row.member).given = *percent / per_step;
      return std::nullopt;
    }
    case SettingKind::kSize: {
      const auto size = ParseSize(text, row.lo, row.hi);
      if (!size)
        return name + " is WIDTHxHEIGHT, at least " + std::to_string(row.lo) + "x" + std::to_string(row.hi) +
               ", not " + Quoted(text);
      into.*std::get<SizeMember>(row.member).given = size;
      return std::nullopt;
    }
    case SettingKind::kText:
      // An empty word is refused. Any other text is kept as it is.
      if (text.empty()) return name + " needs a value";
      into.*std::get<TextMember>(row.member).given = std::string(text);
      return std::nullopt;
  }
  return std::nullopt;
}

// Returns none for an unset field, so only the values a place gave are written out. A percentage
// is turned back from steps: 7 with hi of 10 gives "70".
std::optional<std::string> SettingText(const SettingRow& row, const Settings& settings) {
  const auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
  return std::visit(
      Overloaded{
          [&](const FlagMember& m) -> std::optional<std::string> {
            if (!(settings.*m.given)) return std::nullopt;
            return flag(*(settings.*m.given));
          },
          [&](const ChoiceMember& m) -> std::optional<std::string> {
            if (!(settings.*m.given)) return std::nullopt;
            return flag(*(settings.*m.given));
          },
          [&](const WholeMember& m) -> std::optional<std::string> {
            const auto& value = settings.*m.given;
            if (!value) return std::nullopt;
            return std::to_string(row.kind == SettingKind::kPercent ? *value * (100 / row.hi) : *value);
          },
          [&](const SizeMember& m) -> std::optional<std::string> {
            const auto& size = settings.*m.given;
            if (!size) return std::nullopt;
            return std::to_string(size->width) + "x" + std::to_string(size->height);
          },
          [&](const TextMember& m) -> std::optional<std::string> { return settings.*m.given; },
      },
      row.member);
}

// Copies only a given value. An unset field leaves the run's value alone, which lets later places
// be applied over earlier ones.
void ApplySetting(const SettingRow& row, const Settings& settings, StartOptions& run) {
  std::visit(Overloaded{
                 [&](const ChoiceMember& m) {
                   if (settings.*m.given) run.choices.*m.run = *(settings.*m.given);
                 },
                 [&](const auto& m) {
                   // For a SizeMember the run's member is optional, so the given size is stored
                   // into that optional.
                   if (settings.*m.given) run.*m.run = *(settings.*m.given);
                 },
             },
             row.member);
}

// Rows with no fallback, such as window-size and levels, keep the initial values StartOptions
// gives them.
StartOptions StartDefaults() {
  StartOptions run;
  for (const SettingRow& row : kRows) {
    if (row.fallback.empty()) continue;
    Settings fallback;
    // The defaults are the game's own: refresh's 0 (as the machine says)
    // is outside what a player may give.
    if (row.kind == SettingKind::kWhole) {
      // The digits are read without ParseWhole's range check, so refresh's "0" passes even though
      // it is below the row's lo of 20.
      int value = 0;
      for (const char c : row.fallback) value = value * 10 + (c - '0');
      fallback.*std::get<WholeMember>(row.member).given = value;
    } else {
      (void)TakeSetting(row, row.fallback, fallback);
    }
    // Each row gets a fresh Settings, so only that row's own field is given when it is applied.
    ApplySetting(row, fallback, run);
  }
  return run;
}

// Looks only at ChoiceMember rows, and leaves out any comfort that is off.
std::vector<std::string_view> ChoiceNames(const PlayerChoices& choices) {
  std::vector<std::string_view> names;
  for (const SettingRow& row : kRows)
    if (const auto* m = std::get_if<ChoiceMember>(&row.member); m && choices.*m->run) names.push_back(row.name);
  return names;
}

// Only turns a comfort on. A name that belongs to no comfort, including the name of a non-comfort
// setting, returns false and changes nothing.
bool ChooseByName(std::string_view name, PlayerChoices& choices) {
  for (const SettingRow& row : kRows)
    if (const auto* m = std::get_if<ChoiceMember>(&row.member); m && row.name == name) {
      choices.*m->run = true;
      return true;
    }
  return false;
}

std::string ChoiceNamesText() {
  std::vector<std::string_view> names;
  for (const SettingRow& row : kRows)
    if (std::holds_alternative<ChoiceMember>(row.member)) names.push_back(row.name);
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += std::string(i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + std::string(names[i]);
  return text;
}

namespace {

// Accepts a to f in either case. -1 marks a character that is not a hex digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// An address's part, '+' a space and %XX its byte.
std::string Decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

Settings SettingsOfAddress(std::string_view query, const std::function<void(const std::string&)>& warn) {
  Settings settings;
  // The leading '?' of the query is optional.
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view part = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    // Each '&'-separated part is split at its first '=' and both halves are decoded. A part with
    // no '=' has an empty value.
    const std::size_t eq = part.find('=');
    const std::string name = Decoded(part.substr(0, eq));
    const std::string value = eq == std::string_view::npos ? std::string() : Decoded(part.substr(eq + 1));
    // The page's own parameters (?demo, ?levels) are none of the settings'.
    const SettingRow* row = FindSetting(name, kFromAddress);
    // Names that the address may not set are skipped without a warning.
    if (!row) continue;
    // ?mute alone says it.
    const std::string text = row->kind == SettingKind::kFlag && value.empty() ? "true" : value;
    // A bad value is warned about and the field stays unset, so a later place or the default still
    // applies. For example, "?fps=5" warns and leaves fps as it was.
    if (const auto wrong = TakeSetting(*row, text, settings)) warn("?" + name + ": " + *wrong + " (left as it was)");
  }
  return settings;
}

}  // namespace mc
