#pragma once
// The sound effects built into the game, as the bytes of their WAV files,
// embedded at build time from ui/builtin/ (target mazecaster_builtin). The
// files are synthesised by tools/gen (assetgen); nothing is read from disk
// at run time.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/sound.h"

namespace mc::builtin {

// The effect's WAV file: PCM, 16 bits, mono, 44100 samples a second.
std::span<const std::uint8_t> SoundWav(SoundEffect effect);
// Every effect with its WAV file, for a backend to load.
std::vector<SoundClip> SoundClips();

}  // namespace mc::builtin
