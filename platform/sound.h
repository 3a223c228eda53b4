#pragma once
// The game's sound effects: the game names an effect and the machine plays
// it, mixed over whatever is already playing. Nothing waits for a sound and
// nothing the game draws depends on one.

#include <cstdint>
#include <span>

namespace mc {

enum class SoundEffect {
  kFootstep,  // a step taken while walking
  kBump,      // a step the wall refused
  kTurn,      // turning on the spot
  kChime,     // the exit reached
  kClick,     // a control on the options screen clicked
};

inline constexpr SoundEffect kSoundEffects[] = {SoundEffect::kFootstep, SoundEffect::kBump, SoundEffect::kTurn,
                                               SoundEffect::kChime, SoundEffect::kClick};

// An effect and the bytes of its WAV file, as every backend that plays
// sound takes them.
struct SoundClip {
  SoundEffect effect;
  std::span<const std::uint8_t> wav;
};

class Sound {
 public:
  virtual ~Sound() = default;
  // Starts the effect and returns at once.
  virtual void Play(SoundEffect effect) = 0;
  // How loud every effect plays from now on: 0 silent, 1 as recorded.
  virtual void SetVolume(double gain) { (void)gain; }
  // Whether anything can be heard: false without a sound device, or with
  // sound turned off.
  virtual bool Audible() const { return true; }
};

// A machine that plays nothing: sound turned off, or no audio device.
class SilentSound final : public Sound {
 public:
  void Play(SoundEffect /*effect*/) override {}
  bool Audible() const override { return false; }
};

}  // namespace mc
