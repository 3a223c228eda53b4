#pragma once
// The player's settings file, mazecaster.conf: only what the player
// changed, as `key = value` lines, the keys in a [keys] section. The
// command line wins over it for the run it is given to, and what the
// player changes while playing is written back at once.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/kept_text.h"
#include "platform/key_bindings.h"
#include "platform/player_keys.h"
#include "ui/command_line.h"
#include "ui/setting_table.h"

namespace mc {

// Told of what cannot be used: the line it is on, 0 where the text has no
// lines (the page's JSON).
using SettingsWarning = std::function<void(int line, const std::string&)>;

// The settings a text holds, taken value by value however the text is
// written down: every value the game cannot use (an unknown key, a value
// out of range, a key the game needs elsewhere) is told to `warn` once and
// skipped, and the rest still counts.
class SettingsReading {
 public:
  explicit SettingsReading(const SettingsWarning& warn) : warn_(warn) {}
  void Take(int line, std::string_view section, std::string_view name, std::string_view value);
  const Settings& Result() const { return settings_; }

 private:
  const SettingsWarning& warn_;
  Settings settings_;
  KeyBindings bindings_;  // the keys taken so far, to refuse a key taken twice
};
// The settings as values to keep, in the file's order: only what the
// player changed, the key bindings in the section "keys".
std::vector<KeptValue> SettingValues(const Settings& settings);

// A form that shows every setting at once (the browser's settings panel):
// each value checked as a kept text's line is, and each reason told with
// the value it came from, to be shown beside its field.
struct SettingProblem {
  std::string section;
  std::string name;
  std::string why;
};
struct CheckedSettings {
  Settings settings;
  std::vector<SettingProblem> problems;
};
// The form lists every action's keys; one that only restates the action's
// defaults is left out of the settings, so that what is kept stays what
// the player changed and a later change of the defaults still reaches them.
CheckedSettings CheckFormValues(const std::vector<KeptValue>& values);

// How the settings are written down where they are kept.
struct SettingsForm {
  std::function<Settings(const std::string& text, const SettingsWarning& warn)> read;
  // The text kept now ("" for none), whose lines the player may have
  // written or commented, with only these values changed: what the player
  // changed in this run, handed over as (section, name, value).
  std::function<std::string(const std::string& now, const std::vector<KeptValue>& changes)> write;
};

// The desktop's settings file: every line it cannot read (no `=`) is
// told too, with its number.
Settings ParseSettings(const std::string& text, const SettingsWarning& warn);
// The file's text for these settings, written over the file as it was:
// the player's comments and lines stay where they are.
std::string SettingsText(const Settings& settings, const std::string& before = "");
SettingsForm IniSettingsForm();
// The key bindings the settings give (ParseSettings kept only the lines
// that bind).
KeyBindings BindingsOf(const Settings& settings);

// The first key that shows the map, as the player bound it ("F2").
std::string MapKeyName(const KeyBindings& bindings);

// The settings of a run: the file's, and what the player changes while
// playing written back to it at once.
class SettingsKeeper {
 public:
  // Reads the settings from `kept`, telling what it cannot use on stderr.
  // The desktop's file is the default form (the browser has its own).
  explicit SettingsKeeper(KeptText& kept, SettingsForm form = IniSettingsForm());
  const Settings& FromFile() const { return settings_; }
  const KeyBindings& Bindings() const { return bindings_; }
  // The player changed this while playing: kept, and the file written.
  void Chose(const PlayerChoice& choice);

 private:
  KeptText& kept_;
  SettingsForm form_;
  Settings settings_;
  KeyBindings bindings_;
  bool write_failure_told_ = false;
};

// What a run starts with: the command line over the file over the
// defaults.
StartOptions Combine(const Settings& file, const CommandLine& line);

}  // namespace mc
