/*
 * Turns the player's key presses into what the game sees, using the bindings. A key bound to a
 * game key goes to the game; full screen and the volume keys are handled here and reach the game
 * as 0. The volume lives in volume_; each change goes to the sound, shows a notice in the window
 * and is passed to Chose. Until Connect is called, a change is only stored.
 */
#include "platform/player_keys.h"

#include <algorithm>

#include "platform/window_drawing.h"

namespace mc {

std::string VolumeSetting::Text() const {
  if (muted) return "Sound muted";
  return "Volume " + std::to_string(level * 100 / kVolumeSteps) + "%";
}

void PlayerKeys::Connect(Sound& sound, DrawingWindow& window, std::function<void()> toggle_fullscreen) {
  sound_ = &sound;
  window_ = &window;
  toggle_fullscreen_ = std::move(toggle_fullscreen);
  // Applies the stored volume, so a level set before Connect is heard.
  sound.SetVolume(volume_.Gain());
}

int PlayerKeys::KeyDown(KeyChord chord, bool repeat) {
  const KeyPress press = RouteKey(bindings_, chord);
  // No action: the raw routing result is returned. An action with a game key belongs to the game.
  if (!press.action || press.game_key != 0) return press.game_key;
  if (*press.action == Action::kFullScreen) {
    // Ignoring repeats makes a held key toggle only once.
    if (toggle_fullscreen_ && !repeat) toggle_fullscreen_();
  } else {
    AdjustVolume(*press.action);
  }
  return 0;
}

bool PlayerKeys::VolumeKeyDown(KeyChord chord) {
  const KeyPress press = RouteKey(bindings_, chord);
  // Only volume actions act here; full screen does nothing while a box is open.
  return press.action && press.game_key == 0 && AdjustVolume(*press.action);
}

bool PlayerKeys::AdjustVolume(Action action) {
  // A copy, so that SetVolume can compare it with the current setting.
  VolumeSetting volume = volume_;
  switch (action) {
    case Action::kVolumeDown:
      // The level stays within 0 to kVolumeSteps, and any step up or down unmutes.
      volume.level = std::max(0, volume.level - 1);
      volume.muted = false;
      break;
    case Action::kVolumeUp:
      volume.level = std::min(kVolumeSteps, volume.level + 1);
      volume.muted = false;
      break;
    case Action::kMute:
      volume.muted = !volume.muted;
      break;
    default:
      return false;
  }
  SetVolume(volume);
  return true;
}

int PlayerKeys::KeyUp(int key) const {
  // As it went down: the game sees its own key go up.
  return RouteKey(bindings_, KeyChord{key}).game_key;
}

bool PlayerKeys::Holds(int game_key, const std::function<bool(int key)>& held) const {
  const auto keys = bindings_.KeysHolding(game_key);
  return std::any_of(keys.begin(), keys.end(), [&](const KeyChord& chord) { return held(chord.key); });
}

void PlayerKeys::SetVolume(VolumeSetting volume) {
  // Compared before volume_ is overwritten.
  const bool level_changed = volume.level != volume_.level, mute_changed = volume.muted != volume_.muted;
  volume_ = volume;
  if (sound_) sound_->SetVolume(volume_.Gain());
  // A volume that nothing can be heard at would be a notice that lies.
  if (window_) window_->ShowNotice(sound_ && !sound_->Audible() ? kNoSoundText : volume_.Text(), kNoticeMilliseconds);
  PlayerChoice choice;
  if (level_changed) choice.volume = volume_.level;
  if (mute_changed) choice.mute = volume_.muted;
  // Only the fields that changed are set: muting at the same level records the mute alone, and no
  // change records nothing.
  if (level_changed || mute_changed) Chose(choice);
}

}  // namespace mc
