// The built-in sound effects as a player hears them: each decodes as the
// game decodes it, starts and ends without a click, is as long and as loud
// as it is meant to be, and leaves room to mix with the others.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tools/gen/sounds.h"
#include "ui/builtin_sounds.h"

namespace mc {
namespace {

struct Expectation {
  SoundEffect effect;
  const char* name;
  double min_seconds, max_seconds;
  double min_peak, max_peak;  // of full scale
};

// Footsteps and the turn's tick are heard over and over, so they are
// short and quiet; the bump and the chime stand out.
constexpr Expectation kExpected[] = {
    {SoundEffect::kFootstep, "footstep", 0.08, 0.20, 0.20, 0.40},
    {SoundEffect::kBump, "bump", 0.15, 0.40, 0.35, 0.60},
    {SoundEffect::kTurn, "turn", 0.01, 0.05, 0.05, 0.20},
    {SoundEffect::kChime, "chime", 1.00, 2.50, 0.30, 0.60},
    {SoundEffect::kClick, "click", 0.01, 0.04, 0.10, 0.30},
};

// The embedded file decoded by SDL, as the mixer decodes it.
std::vector<std::int16_t> Decode(SoundEffect effect, SDL_AudioSpec& wav_format) {
  const auto bytes = builtin::SoundWav(effect);
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!SDL_LoadWAV_RW(rw, 1, &wav_format, &buffer, &length)) return {};
  std::vector<std::int16_t> samples(length / 2);
  std::copy_n(buffer, samples.size() * 2, reinterpret_cast<Uint8*>(samples.data()));
  SDL_FreeWAV(buffer);
  return samples;
}

TEST(BuiltinSounds, EachIsTheGeneratorsSixteenBitMonoWav) {
  for (const auto& e : kExpected) {
    SDL_AudioSpec wav_format{};
    const auto samples = Decode(e.effect, wav_format);
    ASSERT_FALSE(samples.empty()) << e.name << ": " << SDL_GetError();
    EXPECT_EQ(wav_format.freq, gen::kSoundRate) << e.name;
    EXPECT_EQ(wav_format.format, AUDIO_S16LSB) << e.name;
    EXPECT_EQ(wav_format.channels, 1) << e.name;
    EXPECT_EQ(samples, gen::SynthesiseSound(e.effect)) << e.name;
  }
}

TEST(BuiltinSounds, HaveTheirLengthAndLoudness) {
  for (const auto& e : kExpected) {
    const auto samples = gen::SynthesiseSound(e.effect);
    const double seconds = static_cast<double>(samples.size()) / gen::kSoundRate;
    EXPECT_GE(seconds, e.min_seconds) << e.name;
    EXPECT_LE(seconds, e.max_seconds) << e.name;
    int peak = 0;
    for (const std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GE(peak / 32768.0, e.min_peak) << e.name;
    EXPECT_LE(peak / 32768.0, e.max_peak) << e.name;
  }
}

// A sound that starts or stops away from zero is heard as a click at its
// edges: each starts and ends on zero and moves off it gently, never
// jumping by more than an eighth of its peak from one sample to the next.
TEST(BuiltinSounds, StartAndEndWithoutAClick) {
  constexpr std::size_t kEdge = 10;  // samples, under a quarter of a millisecond
  for (const auto& e : kExpected) {
    const auto samples = gen::SynthesiseSound(e.effect);
    ASSERT_GT(samples.size(), 2 * kEdge) << e.name;
    EXPECT_EQ(samples.front(), 0) << e.name;
    EXPECT_EQ(samples.back(), 0) << e.name;
    int peak = 0;
    for (const std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    const auto jump = [&](std::size_t i) { return std::abs(samples[i + 1] - samples[i]); };
    for (std::size_t i = 0; i < kEdge; ++i) {
      EXPECT_LT(jump(i), peak / 8) << e.name << " at sample " << i;
      EXPECT_LT(jump(samples.size() - 2 - i), peak / 8) << e.name << " at sample " << samples.size() - 2 - i;
    }
  }
}

// The five are different sounds, not one sound five times.
TEST(BuiltinSounds, AreEachTheirOwn) {
  for (const auto& a : kExpected) {
    for (const auto& b : kExpected) {
      if (a.effect == b.effect) continue;
      EXPECT_NE(gen::SynthesiseSound(a.effect), gen::SynthesiseSound(b.effect)) << a.name << " " << b.name;
    }
  }
}

}  // namespace
}  // namespace mc
