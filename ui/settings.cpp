#include "ui/settings.h"

#include <ini.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace mc {

namespace {

constexpr const char* kKeysSection = "keys";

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

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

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

// Reading state: inih calls back with each value; the reader counts the
// lines it hands over, so the callback knows which line it is on, and
// lines that gave no value are looked at once the next is asked for.
struct Reading {
  std::string_view rest;
  int line = 0;               // the line last handed to inih
  bool line_used = false;     // it gave a value
  std::string line_text;
  const std::function<void(int, const std::string&)>* warn;
  Settings settings;
  KeyBindings bindings;

  void Warn(const std::string& what) const { (*warn)(line, what); }

  // A line inih passed over without a value: blank, a comment, a section,
  // or one it could not read.
  void CheckPassedLine() {
    if (line == 0 || line_used) return;
    const std::string_view text = Trimmed(line_text);
    if (text.empty() || text.front() == ';' || text.front() == '#') return;
    if (text.front() == '[' && text.find(']') != std::string_view::npos) return;
    Warn("cannot read '" + std::string(text.substr(0, 40)) + "': a setting is written key = value");
  }
};

// inih's fgets: one whole line a call. A line too long for its buffer is
// said to be broken and handed over empty.
char* ReadLine(char* buffer, int size, void* stream) {
  Reading& r = *static_cast<Reading*>(stream);
  r.CheckPassedLine();
  if (r.rest.empty()) return nullptr;
  const std::size_t end = r.rest.find('\n');
  const std::string_view line = r.rest.substr(0, end);
  r.rest = end == std::string_view::npos ? std::string_view() : r.rest.substr(end + 1);
  ++r.line;
  r.line_used = false;
  r.line_text = std::string(line);
  if (line.size() + 2 > static_cast<std::size_t>(size)) {
    r.line_used = true;
    r.Warn("the line is too long to be a setting");
    buffer[0] = '\0';
    return buffer;
  }
  std::memcpy(buffer, line.data(), line.size());
  buffer[line.size()] = '\n';
  buffer[line.size() + 1] = '\0';
  return buffer;
}

void TakeValue(Reading& r, std::string_view section, std::string_view key, std::string_view value) {
  if (section == kKeysSection) {
    if (const auto bound = r.bindings.Bind(key, value); !bound) {
      r.Warn(bound.error());
      return;
    }
    r.settings.keys.emplace_back(std::string(key), std::string(value));
    return;
  }
  if (!section.empty()) {
    r.Warn("there is no section [" + std::string(section) + "]: the key bindings are in [keys]");
    return;
  }
  const FieldRow* row = nullptr;
  for (const FieldRow& f : kFields)
    if (key == f.key && (!f.is_option || SettingsFileTakes(f.key))) row = &f;
  if (!row) {
    r.Warn("there is no setting called '" + std::string(key.substr(0, 40)) + "'");
    return;
  }
  Settings& s = r.settings;
  const auto flag = ParseBool(value);
  auto set_flag = [&](std::optional<bool>& target) {
    if (flag) target = flag;
    else r.Warn(std::string(row->key) + " is true or false, not '" + std::string(value.substr(0, 40)) + "'");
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
      else r.Warn("window-size is WIDTHxHEIGHT, at least 640x480, not '" + std::string(value.substr(0, 40)) + "'");
      break;
    case Field::kVolume: {
      const auto percent = ParseWhole(value, 0, 100);
      if (percent && *percent % kPercentPerStep == 0) s.volume = *percent / kPercentPerStep;
      else r.Warn("volume is a percentage in tens (0, 10 ... 100), not '" + std::string(value.substr(0, 40)) + "'");
      break;
    }
  }
}

int OnValue(void* user, const char* section, const char* name, const char* value) {
  Reading& r = *static_cast<Reading*>(user);
  r.line_used = true;
  TakeValue(r, section, name, value);
  return 1;  // what was wrong is said already
}

std::string Flag(bool value) { return value ? "true" : "false"; }

}  // namespace

Settings ParseSettings(const std::string& text, const std::function<void(int line, const std::string&)>& warn) {
  Reading reading;
  reading.rest = text;
  reading.warn = &warn;
  // An indented line is a setting of its own, not more of the line before.
  ini_allow_multiline = false;
  ini_parse_stream(ReadLine, &reading, OnValue, &reading);
  return reading.settings;
}

std::string SettingsText(const Settings& s) {
  std::string text =
      "# Mazecaster's settings: what the player changed, written by the game as it changes.\n"
      "# See mazecaster(6) for every key.\n";
  auto line = [&](const char* key, const std::string& value) { text += std::string(key) + " = " + value + "\n"; };
  if (s.fullscreen) line("fullscreen", Flag(*s.fullscreen));
  if (s.window_size)
    line("window-size", std::to_string(s.window_size->width) + "x" + std::to_string(s.window_size->height));
  if (s.integer_scale) line("integer-scale", Flag(*s.integer_scale));
  if (s.smooth) line("smooth", Flag(*s.smooth));
  if (s.volume) line("volume", std::to_string(*s.volume * kPercentPerStep));
  if (s.mute) line("mute", Flag(*s.mute));
  if (s.mouse_turning) line("mouse-turning", Flag(*s.mouse_turning));
  if (s.wall_sliding) line("wall-sliding", Flag(*s.wall_sliding));
  if (!s.keys.empty()) {
    text += "\n[" + std::string(kKeysSection) + "]\n";
    for (const auto& [action, keys] : s.keys) text += action + " = " + keys + "\n";
  }
  return text;
}

KeyBindings BindingsOf(const Settings& settings) {
  KeyBindings bindings;
  for (const auto& [action, keys] : settings.keys) (void)bindings.Bind(action, keys);
  return bindings;
}

SettingsKeeper::SettingsKeeper(KeptText& kept) : kept_(kept) {
  const auto text = ReadOrSay(kept_, Kept::kSettings, "playing with the default settings");
  if (!text) return;
  const std::string where = kept_.Where(Kept::kSettings);
  settings_ = ParseSettings(*text, [&where](int line, const std::string& what) {
    std::fprintf(stderr, "mazecaster: %s:%d: %s (line skipped)\n", where.c_str(), line, what.c_str());
  });
  bindings_ = BindingsOf(settings_);
}

void SettingsKeeper::Chose(const PlayerChoice& choice) {
  if (choice.fullscreen) settings_.fullscreen = choice.fullscreen;
  if (choice.window_size) settings_.window_size = choice.window_size;
  if (choice.volume) settings_.volume = choice.volume;
  if (choice.mute) settings_.mute = choice.mute;
  const auto written = kept_.Write(Kept::kSettings, SettingsText(settings_));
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
