#pragma once
// The player's keys: which keys do each thing the player can do, in one
// table that the desktop, the browser and the headless backend share. The
// game itself still sees its own virtual key codes (the arrow it polls to
// walk, S, C, M, Esc), so a demo holds the game's keys whatever keys the
// player chose; full screen and the volume are the machine's own business
// and never reach the game at all.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expected.h"
#include "platform/keys.h"

namespace mc {

enum class Action {
  kWalk,
  kBack,
  kTurnLeft,
  kTurnRight,
  kOptions,
  kScreenshot,
  kMap,
  kQuit,
  kFullScreen,
  kVolumeDown,
  kVolumeUp,
  kMute,
};
inline constexpr std::size_t kActionCount = 12;

// A key as the player presses it: a key code (the game's virtual key codes
// for the keys the game knows, more for the rest), and whether Alt is part
// of it (Alt+Return).
struct KeyChord {
  int key = 0;
  bool alt = false;
  bool operator==(const KeyChord&) const = default;
};

// One row of the table: the action's name in the settings file, the key
// the game sees for it (0: the machine's own, never the game's), and the
// keys it takes unless the player says otherwise, as the file would write
// them.
struct ActionRow {
  Action action;
  const char* name;
  int game_key;
  const char* defaults;
};
extern const std::array<ActionRow, kActionCount> kActionRows;

// The key code of a key's name as SDL names it ("Up", "W", "Keypad +",
// "-"), any letter case; none for a name no key has.
std::optional<int> KeyOfName(std::string_view name);
// The name a key is written with; "" for a code no key has.
std::string NameOfKey(int key);
// Whether the game had a use for this key before the player could choose
// any: such keys reach it even when no action takes them (the options
// screen's arrows, Tab, Space and Enter, the boxes' Y and N).
bool IsGameKey(int key);

class KeyBindings {
 public:
  // Every action on its default keys.
  KeyBindings();

  // Gives the action named `action` the keys in `keys` ("Up, W"), instead
  // of its defaults. A key the game needs for something else (S, Esc, the
  // boxes' and the options screen's keys) is refused, as is a key another
  // line of the file already took; the keys are then left as they were.
  // A key one action took from another's defaults leaves that action.
  Expected<void, std::string> Bind(std::string_view action, std::string_view keys);

  // What a key press does: the action, if any takes the key.
  std::optional<Action> ActionOf(KeyChord chord) const;
  // The keys an action takes, in order.
  const std::vector<KeyChord>& KeysOf(Action action) const { return keys_[Index(action)]; }
  // The keys that hold the game's key `game_key` (polled while walking).
  std::vector<KeyChord> KeysHolding(int game_key) const;
  // The action's keys as the file writes them ("Up, W").
  std::string KeysText(Action action) const;
  // Whether the player gave the action keys of their own.
  bool Chosen(Action action) const { return chosen_[Index(action)]; }

 private:
  static std::size_t Index(Action action) { return static_cast<std::size_t>(action); }

  std::array<std::vector<KeyChord>, kActionCount> keys_;
  std::array<bool, kActionCount> chosen_{};
};

// The action row by its name in the file; none for a name no action has.
const ActionRow* FindAction(std::string_view name);
const ActionRow& RowOf(Action action);

// What the machine does with a key press before the game sees it.
struct KeyPress {
  std::optional<Action> action;  // the player's action, if any
  int game_key = 0;              // the key to hand the game; 0: none
};
KeyPress RouteKey(const KeyBindings& bindings, KeyChord chord);

}  // namespace mc
