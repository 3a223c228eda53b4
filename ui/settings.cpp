#include "ui/settings.h"

#include <cstdio>
#include <string_view>

namespace mc {

namespace {

constexpr const char* kKeysSection = "keys";
// A form's values have no lines.
constexpr int kNoLine = 0;

// The file's values. Keys that are options are named by the option table
// (SettingsFileTakes); the others have no option of their own yet.
enum class Field { kFullscreen, kWindowSize, kIntegerScale, kSmooth, kVolume, kMute, kMouseTurning, kWallSliding };
struct FieldRow {
  Field field;
  const char* key;
  bool is_option;  // the command line has an option by this name
};
constexpr FieldRow kFields[] = {
    {Field::kFullscreen, "fullscreen", true},
    {Field::kWindowSize, "window-size", false},
    {Field::kIntegerScale, "integer-scale", true},
    // Smooth motion's option is --no-smooth: the file says it the other way.
    {Field::kSmooth, "smooth", false},
    {Field::kVolume, "volume", false},
    {Field::kMute, "mute", false},
    {Field::kMouseTurning, "mouse-turning", true},
    {Field::kWallSliding, "wall-sliding", true},
};

std::optional<bool> ParseBool(std::string_view text) {
  for (const char* yes : {"true", "yes", "on", "1"})
    if (text == yes) return true;
  for (const char* no : {"false", "no", "off", "0"})
    if (text == no) return false;
  return std::nullopt;
}

// A whole number from `lo` to `hi`, digits only.
std::optional<int> ParseWhole(std::string_view text, int lo, int hi) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < lo || value > hi) return std::nullopt;
  return value;
}

// "1280x960": at least the picture's size, at most a large screen's.
std::optional<WindowSize> ParseSize(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = ParseWhole(text.substr(0, x), 640, 16384);
  const auto height = ParseWhole(text.substr(x + 1), 480, 16384);
  if (!width || !height) return std::nullopt;
  return WindowSize{*width, *height};
}

// The volume as the file writes it: a percentage, in tens.
constexpr int kPercentPerStep = 100 / kVolumeSteps;

std::string Flag(bool value) { return value ? "true" : "false"; }

}  // namespace

void SettingsReading::Take(int line, std::string_view section, std::string_view key, std::string_view value) {
  const auto warn = [&](const std::string& what) { warn_(line, what); };
  if (section == kKeysSection) {
    if (const auto bound = bindings_.Bind(key, value); !bound) {
      warn(bound.error());
      return;
    }
    settings_.keys.emplace_back(std::string(key), std::string(value));
    return;
  }
  if (!section.empty()) {
    warn("there is no section [" + std::string(section) + "]: the key bindings are in [keys]");
    return;
  }
  const FieldRow* row = nullptr;
  for (const FieldRow& f : kFields)
    if (key == f.key && (!f.is_option || SettingsFileTakes(f.key))) row = &f;
  if (!row) {
    warn("there is no setting called '" + std::string(key.substr(0, 40)) + "'");
    return;
  }
  Settings& s = settings_;
  const auto flag = ParseBool(value);
  auto set_flag = [&](std::optional<bool>& target) {
    if (flag) target = flag;
    else warn(std::string(row->key) + " is true or false, not '" + std::string(value.substr(0, 40)) + "'");
  };
  switch (row->field) {
    case Field::kFullscreen: set_flag(s.fullscreen); break;
    case Field::kIntegerScale: set_flag(s.integer_scale); break;
    case Field::kSmooth: set_flag(s.smooth); break;
    case Field::kMute: set_flag(s.mute); break;
    case Field::kMouseTurning: set_flag(s.mouse_turning); break;
    case Field::kWallSliding: set_flag(s.wall_sliding); break;
    case Field::kWindowSize:
      if (const auto size = ParseSize(value)) s.window_size = size;
      else warn("window-size is WIDTHxHEIGHT, at least 640x480, not '" + std::string(value.substr(0, 40)) + "'");
      break;
    case Field::kVolume: {
      const auto percent = ParseWhole(value, 0, 100);
      if (percent && *percent % kPercentPerStep == 0) s.volume = *percent / kPercentPerStep;
      else warn("volume is a percentage in tens (0, 10 ... 100), not '" + std::string(value.substr(0, 40)) + "'");
      break;
    }
  }
}

std::vector<KeptValue> SettingValues(const Settings& s) {
  std::vector<KeptValue> values;
  auto value = [&](const char* key, const std::string& text) { values.push_back({"", key, text}); };
  if (s.fullscreen) value("fullscreen", Flag(*s.fullscreen));
  if (s.window_size)
    value("window-size", std::to_string(s.window_size->width) + "x" + std::to_string(s.window_size->height));
  if (s.integer_scale) value("integer-scale", Flag(*s.integer_scale));
  if (s.smooth) value("smooth", Flag(*s.smooth));
  if (s.volume) value("volume", std::to_string(*s.volume * kPercentPerStep));
  if (s.mute) value("mute", Flag(*s.mute));
  if (s.mouse_turning) value("mouse-turning", Flag(*s.mouse_turning));
  if (s.wall_sliding) value("wall-sliding", Flag(*s.wall_sliding));
  for (const auto& [action, keys] : s.keys) values.push_back({kKeysSection, action, keys});
  return values;
}

CheckedSettings CheckFormValues(const std::vector<KeptValue>& values) {
  CheckedSettings checked;
  const KeptValue* taking = nullptr;
  const SettingsWarning warn = [&](int, const std::string& why) {
    checked.problems.push_back({taking->section, taking->name, why});
  };
  SettingsReading reading(warn);
  for (const KeptValue& v : values) {
    taking = &v;
    reading.Take(kNoLine, v.section, v.name, v.value);
  }
  checked.settings = reading.Result();
  const KeyBindings defaults;
  std::erase_if(checked.settings.keys, [&](const auto& line) {
    KeyBindings alone;
    const ActionRow* row = FindAction(line.first);
    return row && alone.Bind(line.first, line.second) && alone.KeysText(row->action) == defaults.KeysText(row->action);
  });
  return checked;
}

KeyBindings BindingsOf(const Settings& settings) {
  KeyBindings bindings;
  for (const auto& [action, keys] : settings.keys) (void)bindings.Bind(action, keys);
  return bindings;
}

SettingsKeeper::SettingsKeeper(KeptText& kept, SettingsForm form) : kept_(kept), form_(std::move(form)) {
  const auto text = ReadOrSay(kept_, Kept::kSettings, "playing with the default settings");
  if (!text) return;
  const std::string where = kept_.Where(Kept::kSettings);
  settings_ = form_.read(*text, [&where](int line, const std::string& what) {
    // Lines where the text has them; the page's JSON has none.
    if (line > 0) std::fprintf(stderr, "mazecaster: %s:%d: %s (line skipped)\n", where.c_str(), line, what.c_str());
    else std::fprintf(stderr, "mazecaster: %s: %s (skipped)\n", where.c_str(), what.c_str());
  });
  bindings_ = BindingsOf(settings_);
}

void SettingsKeeper::Chose(const PlayerChoice& choice) {
  if (choice.fullscreen) settings_.fullscreen = choice.fullscreen;
  if (choice.window_size) settings_.window_size = choice.window_size;
  if (choice.volume) settings_.volume = choice.volume;
  if (choice.mute) settings_.mute = choice.mute;
  // Written over the file as it is now: the player may have edited it
  // since the game read it.
  const auto before = kept_.Read(Kept::kSettings);
  const std::string old_text = before && *before ? **before : std::string();
  const auto written = kept_.Write(Kept::kSettings, form_.write(settings_, old_text));
  // Said once: every volume key would say it again.
  if (!written && !write_failure_told_) {
    std::fprintf(stderr, "mazecaster: the settings are not kept: %s\n", written.error().c_str());
    write_failure_told_ = true;
  }
}

RunSettings Combine(const Settings& file, const CommandLine& line) {
  RunSettings run;
  run.window = line.fullscreen_given ? line.window : file.fullscreen ? !*file.fullscreen : line.window;
  run.scale = line.scale;
  if (!line.scale_given) run.window_size = file.window_size;
  run.integer_scale = line.integer_scale_given ? line.integer_scale : file.integer_scale.value_or(line.integer_scale);
  if (file.volume) run.volume.level = *file.volume;
  if (file.mute) run.volume.muted = *file.mute;
  // --no-smooth wins for its run; otherwise the file may turn it off.
  run.smooth = line.smooth && file.smooth.value_or(true);
  run.mouse_turning = line.mouse_turning || file.mouse_turning.value_or(false);
  run.wall_sliding = line.wall_sliding || file.wall_sliding.value_or(false);
  return run;
}

}  // namespace mc
