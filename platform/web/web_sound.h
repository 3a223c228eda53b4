#pragma once
// Sound in a browser, through the page's Web Audio graph: the same WAV
// files the desktop plays, handed to the page, which decodes them once its
// audio starts (browsers allow that only after the player's first key, tap
// or click) and plays each effect as a source of its own, mixed by the
// browser. The page's mute button and ?mute silence it.

#include <span>

#include "platform/sound.h"

namespace mc {

class WebSound final : public Sound {
 public:
  // Hands every clip to the page. A clip that does not decode leaves its
  // effect silent, as on the desktop; the page says which in its console.
  void Load(std::span<const SoundClip> clips);
  void Play(SoundEffect effect) override;
  // The page's gain for the game's sounds, under its own Sound button.
  void SetVolume(double gain) override;
};

}  // namespace mc
