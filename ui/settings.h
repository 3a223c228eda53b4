#pragma once
// The player's settings file, mazecaster.conf: only what the player
// changed, as `key = value` lines, the keys in a [keys] section. The
// command line wins over it for the run it is given to, and what the
// player changes while playing is written back at once.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/kept_text.h"
#include "platform/key_bindings.h"
#include "platform/player_keys.h"
#include "ui/command_line.h"

namespace mc {

struct Settings {
  std::optional<bool> fullscreen;
  std::optional<WindowSize> window_size;
  std::optional<bool> integer_scale;
  std::optional<bool> smooth;
  std::optional<int> volume;  // 0 to kVolumeSteps
  std::optional<bool> mute;
  std::optional<bool> mouse_turning;
  std::optional<bool> wall_sliding;
  // The [keys] lines, action and keys as written, in the file's order.
  std::vector<std::pair<std::string, std::string>> keys;
};

// Reads the file's text. Every line it cannot use (no `=`, an unknown key,
// a value out of range, a key the game needs elsewhere) is told to `warn`
// once, with its line number, and skipped: the rest still counts.
Settings ParseSettings(const std::string& text, const std::function<void(int line, const std::string&)>& warn);
// The file's text for these settings.
std::string SettingsText(const Settings& settings);
// The key bindings the settings give (ParseSettings kept only the lines
// that bind).
KeyBindings BindingsOf(const Settings& settings);

// The settings of a run: the file's, and what the player changes while
// playing written back to it at once.
class SettingsKeeper {
 public:
  // Reads the file from `kept`, telling what it cannot use on stderr.
  explicit SettingsKeeper(KeptText& kept);
  const Settings& FromFile() const { return settings_; }
  const KeyBindings& Bindings() const { return bindings_; }
  // The player changed this while playing: kept, and the file written.
  void Chose(const PlayerChoice& choice);

 private:
  KeptText& kept_;
  Settings settings_;
  KeyBindings bindings_;
  bool write_failure_told_ = false;
};

// What a run plays with: the command line over the file.
struct RunSettings {
  bool window = false;
  int scale = 1;
  std::optional<WindowSize> window_size;
  bool integer_scale = false;
  VolumeSetting volume;
  // Comforts a player may choose; the command line's option turns one on
  // for its run whatever the file says.
  bool smooth = true;
  bool mouse_turning = false;
  bool wall_sliding = false;
};
RunSettings Combine(const Settings& file, const CommandLine& line);

}  // namespace mc
