#pragma once
// What the machine does with the player's keys before the game sees them,
// the same in every backend: each key goes through the player's bindings
// (platform/key_bindings.h); the game's actions reach the game as its own
// keys, while full screen and the volume are done here and never reach it,
// so neither a demo nor a frame knows of them. A choice the player makes
// this way (a volume, full screen or a window, a window's size) is told to
// whoever keeps the settings.

#include <functional>
#include <optional>
#include <string>

#include "platform/key_bindings.h"
#include "platform/keys.h"
#include "platform/sound.h"

namespace mc {

class DrawingWindow;

// The volume in tenths: 0 silent to 10 as loud as the game's sounds go.
inline constexpr int kVolumeSteps = 10;

struct VolumeSetting {
  int level = kVolumeSteps;
  bool muted = false;
  // What the machine plays at, from 0 to 1.
  double Gain() const { return muted ? 0.0 : static_cast<double>(level) / kVolumeSteps; }
  // How the corner of the window says it: "Volume 70%", "Sound muted".
  std::string Text() const;
};

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

// One change the player made while playing; only what changed is set.
struct PlayerChoice {
  std::optional<bool> fullscreen;
  std::optional<WindowSize> window_size;
  std::optional<int> volume;
  std::optional<bool> mute;
};
using ChoiceListener = std::function<void(const PlayerChoice&)>;

// How long the volume stands in the window's corner.
inline constexpr int kNoticeMilliseconds = 1200;
// What the volume's keys say where nothing can be heard.
inline constexpr const char* kNoSoundText = "No sound device";

class PlayerKeys {
 public:
  PlayerKeys() = default;
  PlayerKeys(KeyBindings bindings, VolumeSetting volume, ChoiceListener listener)
      : bindings_(std::move(bindings)), volume_(volume), listener_(std::move(listener)) {}

  // What the keys act on: the sound whose volume they set, the window that
  // shows it in a corner, and full screen (none where the page does it).
  void Connect(Sound& sound, DrawingWindow& window, std::function<void()> toggle_fullscreen);

  // A key went down: the key the game is to see, or 0 when it was the
  // machine's (or nobody's). A key held down repeats, but full screen
  // switches once a press.
  int KeyDown(KeyChord chord, bool repeat = false);
  // A key went down while a message box is up: the volume's keys still set
  // the volume (a box's own keys can never be bound to it), and nothing
  // else is done. Whether it was one of them.
  bool VolumeKeyDown(KeyChord chord);
  // The page's Sound button: the mute key's own setting, toggled.
  void ToggleMute() { AdjustVolume(Action::kMute); }
  // A key went up: the key the game is to see going up, or 0.
  int KeyUp(int key) const;
  // Whether any of the keys that hold the game's key `game_key` is held, by
  // the backend's own test of one key.
  bool Holds(int game_key, const std::function<bool(int key)>& held) const;

  const KeyBindings& Bindings() const { return bindings_; }
  const VolumeSetting& Volume() const { return volume_; }
  // Tells the listener of a choice the window made (full screen, a size).
  void Chose(const PlayerChoice& choice) const {
    if (listener_) listener_(choice);
  }

 private:
  // The volume's actions: whether `action` was one of them.
  bool AdjustVolume(Action action);
  void SetVolume(VolumeSetting volume);

  KeyBindings bindings_;
  VolumeSetting volume_;
  ChoiceListener listener_;
  Sound* sound_ = nullptr;
  DrawingWindow* window_ = nullptr;
  std::function<void()> toggle_fullscreen_;
};

}  // namespace mc
