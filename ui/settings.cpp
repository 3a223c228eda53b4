/*
 * Turns settings text and form values into Settings and keeps the player's later choices.
 * SettingsReading::Take sorts each value: [keys] lines go to the key bindings, top-level keys go
 * to the table's file rows, and anything else is warned about. SettingsKeeper reads the kept text
 * once when it is built, through its form, and afterwards writes back only what the player
 * changes. Combine merges the file's and the command line's values over the defaults.
 */
#include "ui/settings.h"

#include <cstdio>
#include <string_view>

#include "platform/quoted_text.h"

namespace mc {

namespace {

constexpr const char* kKeysSection = "keys";
// A form's values have no lines.
constexpr int kNoLine = 0;

}  // namespace

void SettingsReading::Take(int line, std::string_view section, std::string_view key, std::string_view value) {
  const auto warn = [&](const std::string& what) { warn_(line, what); };
  if (section == kKeysSection) {
    // A binding is added to the keys list only after it binds, so a bad line is warned about and
    // dropped.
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
  const SettingRow* row = FindSetting(key, kFromFile);
  if (!row) {
    warn("there is no setting called " + QuotedText(key));
    return;
  }
  if (const auto wrong = TakeSetting(*row, value, settings_)) warn(*wrong);
}

std::vector<KeptValue> SettingValues(const Settings& s) {
  std::vector<KeptValue> values;
  for (const SettingRow& row : SettingRows())
    if (row.from & kFromFile)
      if (const auto text = SettingText(row, s)) values.push_back({"", std::string(row.name), *text});
  for (const auto& [action, keys] : s.keys) values.push_back({kKeysSection, action, keys});
  return values;
}

CheckedSettings CheckFormValues(const std::vector<KeptValue>& values) {
  CheckedSettings checked;
  const KeptValue* taking = nullptr;
  // Form values have no line numbers. `taking` points at the value being read, set before each
  // Take, so each problem names its section and key.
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
  // Drops each key line that, bound on fresh bindings, gives its action the same keys as the
  // defaults, so only changed bindings are kept.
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

std::string MapKeyName(const KeyBindings& bindings) {
  const auto& keys = bindings.KeysOf(Action::kMap);
  if (keys.empty()) return "";
  // Only the first key bound to the map is named, with "Alt+" before it when it needs Alt. With no
  // key bound, the name is empty.
  return (keys.front().alt ? "Alt+" : "") + NameOfKey(keys.front().key);
}

SettingsKeeper::SettingsKeeper(KeptText& kept, SettingsForm form) : kept_(kept), form_(std::move(form)) {
  const auto text = ReadOrSay(kept_, Kept::kSettings, "playing with the default settings");
  // When nothing can be read, the constructor stops here and no setting is given.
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
  // Only what was chosen now, written over the file as it is then: the
  // player may have edited it since the game read it, and another copy of
  // the game may have changed other values.
  Settings chosen;
  chosen.fullscreen = choice.fullscreen;
  chosen.window_size = choice.window_size;
  chosen.volume = choice.volume;
  chosen.mute = choice.mute;
  // SettingValues of a Settings that holds only the choice yields just those keys, and nothing at
  // all when the choice gave none.
  const std::vector<KeptValue> changes = SettingValues(chosen);
  if (changes.empty()) return;
  // The change is applied to the kept text as it is now, or to empty text when there is none,
  // through the form's writer.
  const auto written = kept_.Change(Kept::kSettings, [write = form_.write, changes](const std::optional<std::string>& now) {
    return std::optional<std::string>(write(now.value_or(""), changes));
  });
  // Said once: every volume key would say it again.
  if (!written && !write_failure_told_) {
    std::fprintf(stderr, "mazecaster: the settings are not kept: %s\n", written.error().c_str());
    write_failure_told_ = true;
  }
}

StartOptions Combine(const Settings& file, const CommandLine& line) {
  StartOptions run = StartDefaults();
  for (const SettingRow& row : SettingRows()) {
    // For each row the file's value goes first and the command line's over it, so a command-line
    // value wins. The file is used only for rows it may set.
    if (row.from & kFromFile) ApplySetting(row, file, run);
    ApplySetting(row, line.given, run);
  }
  // A scale given is the window's size for this run.
  if (line.given.scale) run.window_size.reset();
  return run;
}

}  // namespace mc
