#include "ui/builtin_sounds.h"

#include <cstddef>

namespace mc::builtin {

namespace detail {
extern const std::uint8_t footstep_wav[];
extern const std::size_t footstep_wav_size;
extern const std::uint8_t bump_wav[];
extern const std::size_t bump_wav_size;
extern const std::uint8_t turn_wav[];
extern const std::size_t turn_wav_size;
extern const std::uint8_t chime_wav[];
extern const std::size_t chime_wav_size;
extern const std::uint8_t click_wav[];
extern const std::size_t click_wav_size;
}  // namespace detail

std::span<const std::uint8_t> SoundWav(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::kFootstep:
      return {detail::footstep_wav, detail::footstep_wav_size};
    case SoundEffect::kBump:
      return {detail::bump_wav, detail::bump_wav_size};
    case SoundEffect::kTurn:
      return {detail::turn_wav, detail::turn_wav_size};
    case SoundEffect::kChime:
      return {detail::chime_wav, detail::chime_wav_size};
    case SoundEffect::kClick:
      return {detail::click_wav, detail::click_wav_size};
  }
  return {};
}

std::vector<SoundClip> SoundClips() {
  std::vector<SoundClip> clips;
  for (const SoundEffect effect : kSoundEffects) clips.push_back({effect, SoundWav(effect)});
  return clips;
}

}  // namespace mc::builtin
