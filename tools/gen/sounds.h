#pragma once
// The game's sound effects, synthesised: no recording goes into them. Each
// is a few oscillators and filtered noise from a fixed seed under an
// envelope, so a second run makes the same samples.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/expected.h"
#include "platform/sound.h"

namespace mc::gen {

inline constexpr int kSoundRate = 44100;  // samples a second, mono

// The effect's samples at kSoundRate, 16 bits signed. Every effect starts
// and ends on a zero sample and fades in and out, so it neither clicks
// when it starts nor when it stops.
std::vector<std::int16_t> SynthesiseSound(SoundEffect effect);

// The effect's file name in ui/builtin/, e.g. "footstep.wav".
std::string SoundFileName(SoundEffect effect);

// The samples as a canonical PCM WAV file: 44-byte header, 16-bit mono.
std::vector<std::uint8_t> WavFile(const std::vector<std::int16_t>& samples);
// Writes it; says why not (the path and the reason). Missing folders on
// the way are made.
Expected<void, std::string> SaveWav(const std::string& path, const std::vector<std::int16_t>& samples);

}  // namespace mc::gen
