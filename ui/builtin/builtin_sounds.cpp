/*
 * Maps each sound effect to the WAV bytes its detail accessor returns, and builds the list of
 * effect and bytes pairs in the order of kSoundEffects.
 */
#include "ui/builtin_sounds.h"

#include "embedded_files.h"

namespace mc::builtin {

std::span<const std::uint8_t> SoundWav(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::kFootstep:
      return detail::footstep_wav();
    case SoundEffect::kBump:
      return detail::bump_wav();
    case SoundEffect::kTurn:
      return detail::turn_wav();
    case SoundEffect::kChime:
      return detail::chime_wav();
    case SoundEffect::kClick:
      return detail::click_wav();
  }
  // A value outside the five cases gets an empty span.
  return {};
}

std::vector<SoundClip> SoundClips() {
  std::vector<SoundClip> clips;
  for (const SoundEffect effect : kSoundEffects) clips.push_back({effect, SoundWav(effect)});
  return clips;
}

}  // namespace mc::builtin
