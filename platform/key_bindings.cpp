#include "platform/key_bindings.h"

#include <algorithm>
#include <cctype>

#include "platform/keys.h"

namespace mc {

const std::array<ActionRow, kActionCount> kActionRows = {{
    {Action::kWalk, "walk", vk::kUp, "Up"},
    {Action::kBack, "back", vk::kDown, "Down"},
    {Action::kTurnLeft, "turn-left", vk::kLeft, "Left"},
    {Action::kTurnRight, "turn-right", vk::kRight, "Right"},
    {Action::kOptions, "options", vk::kS, "S"},
    {Action::kScreenshot, "screenshot", vk::kC, "C"},
    {Action::kMap, "map", vk::kM, "M"},
    {Action::kQuit, "quit", vk::kEscape, "Escape"},
    {Action::kFullScreen, "fullscreen", 0, "Alt+Return"},
    // Minus and plus, as a browser zooms; 0 for silence, since M is the map.
    {Action::kVolumeDown, "volume-down", 0, "-, Keypad -"},
    {Action::kVolumeUp, "volume-up", 0, "=, Keypad +"},
    {Action::kMute, "mute", 0, "0"},
}};

namespace {

struct NamedKey {
  const char* name;
  int key;
};

// SDL's names for the keys (SDL_GetKeyName), which the browser's page
// shares: letters, digits and F1 to F12 are worked out below.
constexpr NamedKey kNamedKeys[] = {
    {"Backspace", vk::kBack},
    {"Tab", vk::kTab},
    {"Return", vk::kReturn},
    {"Keypad Enter", vk::kReturn},
    {"Enter", vk::kReturn},
    {"Left Shift", vk::kShift},
    {"Right Shift", vk::kShift},
    {"Left Ctrl", vk::kControl},
    {"Right Ctrl", vk::kControl},
    {"Left Alt", vk::kMenu},
    {"Right Alt", vk::kMenu},
    {"Pause", vk::kPause},
    {"Escape", vk::kEscape},
    {"Space", vk::kSpace},
    {"PageUp", vk::kPrior},
    {"PageDown", vk::kNext},
    {"End", vk::kEnd},
    {"Home", vk::kHome},
    {"Left", vk::kLeft},
    {"Up", vk::kUp},
    {"Right", vk::kRight},
    {"Down", vk::kDown},
    {"Insert", vk::kInsert},
    {"Delete", vk::kDelete},
    {"Keypad *", vk::kMultiply},
    {"Keypad +", vk::kAdd},
    {"Keypad -", vk::kSubtract},
    {"Keypad .", vk::kDecimal},
    {"Keypad /", vk::kDivide},
    {";", vk::kOemSemicolon},
    {"=", vk::kOemPlus},
    // Where + has a key of its own (German layouts), it is this key's place.
    {"+", vk::kOemPlus},
    {",", vk::kOemComma},
    {"-", vk::kOemMinus},
    {".", vk::kOemPeriod},
    {"/", vk::kOemSlash},
    {"`", vk::kOemBackquote},
    {"[", vk::kOemOpenBracket},
    {"\\", vk::kOemBackslash},
    {"]", vk::kOemCloseBracket},
    {"'", vk::kOemQuote},
};

// More of SDL's names, for keys the game never had a use for before the
// player could bind them (they are never game keys, see IsGameKey).
constexpr NamedKey kMoreKeys[] = {
    {"PrintScreen", vk::kSnapshot},
    {"ScrollLock", vk::kScroll},
    {"CapsLock", vk::kCapital},
    {"Numlock", vk::kNumLock},
    {"Left GUI", vk::kLeftWindows},
    {"Right GUI", vk::kRightWindows},
    {"Application", vk::kApps},
    {"Menu", vk::kApps},
};

// The keys the game needs for its own screens and boxes, never the
// player's to give away: S shows the options and Esc quits (both may take
// more keys besides); the boxes answer Enter, Space, Esc, Y and N; the
// options screen moves with Tab and presses with Space.
struct ReservedKey {
  int key;
  std::optional<Action> own;  // the one action it may stay with
  const char* need;
};
constexpr ReservedKey kReservedKeys[] = {
    {vk::kS, Action::kOptions, "it shows the options screen"},
    {vk::kEscape, Action::kQuit, "it quits, and answers the boxes"},
    {vk::kReturn, std::nullopt, "it answers the boxes and presses the options screen's buttons"},
    {vk::kSpace, std::nullopt, "it answers the boxes and presses the options screen's buttons"},
    {vk::kTab, std::nullopt, "it moves between the options screen's controls"},
    {vk::kY, std::nullopt, "it answers Yes in the boxes"},
    {vk::kN, std::nullopt, "it answers No in the boxes"},
};

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// "Alt+Return" or "W"; none for a name no key has.
std::optional<KeyChord> ChordOfName(std::string_view name) {
  KeyChord chord;
  constexpr std::string_view kAlt = "Alt+";
  if (name.size() > kAlt.size() && SameName(name.substr(0, kAlt.size()), kAlt)) {
    chord.alt = true;
    name.remove_prefix(kAlt.size());
  }
  const auto key = KeyOfName(name);
  if (!key) return std::nullopt;
  chord.key = *key;
  return chord;
}

std::string NameOfChord(KeyChord chord) { return (chord.alt ? "Alt+" : "") + NameOfKey(chord.key); }

std::string KeysTextOf(const std::vector<KeyChord>& keys) {
  std::string text;
  for (const KeyChord& chord : keys) text += (text.empty() ? "" : ", ") + NameOfChord(chord);
  return text;
}

// The key names of a list ("Up, W"): a comma where a name would start is
// the key "," itself.
std::vector<std::string_view> KeyNames(std::string_view list) {
  std::vector<std::string_view> names;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= list.size(); ++i) {
    if (i < list.size() && list[i] != ',') continue;
    const std::string_view name = Trimmed(list.substr(start, i - start));
    if (name.empty() && i < list.size()) continue;
    if (!name.empty()) names.push_back(name);
    start = i + 1;
  }
  return names;
}

// The keys of a default list, as the table writes them.
std::vector<KeyChord> ChordsOf(std::string_view list) {
  std::vector<KeyChord> chords;
  for (const std::string_view name : KeyNames(list))
    if (const auto chord = ChordOfName(name)) chords.push_back(*chord);
  return chords;
}

}  // namespace

std::optional<int> KeyOfName(std::string_view name) {
  if (name.size() == 1) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  }
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    const std::string_view digits = name.substr(1);
    for (int n = 1; n <= vk::kFunctionKeys; ++n)
      if (digits == std::to_string(n)) return vk::kF1 + n - 1;
  }
  constexpr std::string_view kKeypad = "Keypad ";
  if (name.size() == kKeypad.size() + 1 && SameName(name.substr(0, kKeypad.size()), kKeypad) &&
      name.back() >= '0' && name.back() <= '9')
    return vk::kNumpad0 + (name.back() - '0');
  for (const NamedKey& named : kNamedKeys)
    if (SameName(name, named.name)) return named.key;
  for (const NamedKey& named : kMoreKeys)
    if (SameName(name, named.name)) return named.key;
  return std::nullopt;
}

std::string NameOfKey(int key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
  // Appended rather than "F" + a temporary: GCC 12 warns falsely (-Wrestrict)
  // about the insert that the latter inlines.
  if (key >= vk::kF1 && key < vk::kF1 + vk::kFunctionKeys) return std::string("F").append(std::to_string(key - vk::kF1 + 1));
  if (key >= vk::kNumpad0 && key <= vk::kNumpad0 + 9)
    return std::string("Keypad ").append(std::to_string(key - vk::kNumpad0));
  for (const NamedKey& named : kNamedKeys)
    if (named.key == key) return named.name;
  for (const NamedKey& named : kMoreKeys)
    if (named.key == key) return named.name;
  return "";
}

bool IsGameKey(int key) {
  // The codes the window reported before the player's keys existed.
  return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || (key >= vk::kF1 && key < vk::kF1 + 12) ||
         (key > 0 && key <= vk::kDelete &&
          std::any_of(std::begin(kNamedKeys), std::end(kNamedKeys), [key](const NamedKey& k) { return k.key == key; }));
}

const ActionRow* FindAction(std::string_view name) {
  for (const ActionRow& row : kActionRows)
    if (SameName(name, row.name)) return &row;
  return nullptr;
}

const ActionRow& RowOf(Action action) { return kActionRows[static_cast<std::size_t>(action)]; }

KeyBindings::KeyBindings() {
  for (const ActionRow& row : kActionRows) keys_[Index(row.action)] = ChordsOf(row.defaults);
}

Expected<void, std::string> KeyBindings::Bind(std::string_view action_name, std::string_view keys) {
  const ActionRow* row = FindAction(action_name);
  if (!row) return Fail("there is no action called '" + std::string(action_name) + "'");
  const Action action = row->action;
  std::vector<KeyChord> chosen;
  for (const std::string_view name : KeyNames(keys)) {
    const auto chord = ChordOfName(name);
    if (!chord) return Fail("there is no key called '" + std::string(name) + "'");
    for (const ReservedKey& reserved : kReservedKeys)
      if (chord->key == reserved.key && !chord->alt && reserved.own != action)
        return Fail(NameOfChord(*chord) + " cannot be " + row->name + ": the game needs it, " + reserved.need);
    for (const ActionRow& other : kActionRows) {
      const auto& theirs = keys_[Index(other.action)];
      if (other.action != action && chosen_[Index(other.action)] &&
          std::find(theirs.begin(), theirs.end(), *chord) != theirs.end())
        return Fail(NameOfChord(*chord) + " is " + other.name + "'s already");
    }
    if (std::find(chosen.begin(), chosen.end(), *chord) == chosen.end()) chosen.push_back(*chord);
  }
  if (chosen.empty()) return Fail(std::string(row->name) + " needs at least one key");
  // S and Esc stay with the options and quitting whatever else they take.
  for (const ReservedKey& reserved : kReservedKeys)
    if (reserved.own == action && std::find(chosen.begin(), chosen.end(), KeyChord{reserved.key}) == chosen.end())
      chosen.insert(chosen.begin(), KeyChord{reserved.key});
  // The player's choice wins over another action's defaults, but never
  // takes an action's last key: that action could no longer be done.
  for (const ActionRow& other : kActionRows) {
    if (other.action == action || chosen_[Index(other.action)]) continue;
    const auto& theirs = keys_[Index(other.action)];
    const bool keeps_one = std::any_of(theirs.begin(), theirs.end(), [&](const KeyChord& k) {
      return std::find(chosen.begin(), chosen.end(), k) == chosen.end();
    });
    if (!theirs.empty() && !keeps_one)
      return Fail(KeysTextOf(theirs) + " cannot be " + row->name + ": " + other.name +
                  " would have no key left (give " + other.name + " a key of its own first)");
  }
  for (const ActionRow& other : kActionRows) {
    if (other.action == action || chosen_[Index(other.action)]) continue;
    auto& theirs = keys_[Index(other.action)];
    std::erase_if(theirs, [&](const KeyChord& k) { return std::find(chosen.begin(), chosen.end(), k) != chosen.end(); });
  }
  keys_[Index(action)] = std::move(chosen);
  chosen_[Index(action)] = true;
  return {};
}

std::optional<Action> KeyBindings::ActionOf(KeyChord chord) const {
  // Alt+Return is full screen; a chord without Alt takes the key whether
  // Alt is held or not, as the game always did.
  for (const ActionRow& row : kActionRows) {
    const auto& keys = keys_[Index(row.action)];
    if (chord.alt && std::find(keys.begin(), keys.end(), chord) != keys.end()) return row.action;
  }
  for (const ActionRow& row : kActionRows) {
    const auto& keys = keys_[Index(row.action)];
    if (std::find(keys.begin(), keys.end(), KeyChord{chord.key}) != keys.end()) return row.action;
  }
  return std::nullopt;
}

std::vector<KeyChord> KeyBindings::KeysHolding(int game_key) const {
  std::vector<KeyChord> keys;
  for (const ActionRow& row : kActionRows)
    if (row.game_key == game_key && game_key != 0)
      for (const KeyChord& chord : keys_[Index(row.action)])
        if (!chord.alt) keys.push_back(chord);
  return keys;
}

std::string KeyBindings::KeysText(Action action) const { return KeysTextOf(keys_[Index(action)]); }

KeyPress RouteKey(const KeyBindings& bindings, KeyChord chord) {
  KeyPress press;
  press.action = bindings.ActionOf(chord);
  if (press.action) {
    press.game_key = RowOf(*press.action).game_key;
  } else if (IsGameKey(chord.key) && std::none_of(kActionRows.begin(), kActionRows.end(),
                                                   [&](const ActionRow& row) { return row.game_key == chord.key; })) {
    // No action's: the game's own screens may still want it (the boxes'
    // and the options screen's keys). A key whose action the player moved
    // elsewhere does nothing.
    press.game_key = chord.key;
  }
  return press;
}

}  // namespace mc
