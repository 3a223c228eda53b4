#pragma once
// Sound on SDL2_mixer: the effects decoded once into memory, each Play
// mixed on a free channel of its own.

#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>

#include "platform/expected.h"
#include "platform/sound.h"

namespace mc {

class SdlSound final : public Sound {
 public:
  // Opens the audio device. A machine without one is no reason not to play:
  // the reason is said in one line on stderr, and this plays nothing.
  static std::unique_ptr<SdlSound> Open();
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // Whether a device is open (false: silent).
  bool Audible() const override { return open_; }
  // Decodes the clips; an effect whose clip does not decode stays silent,
  // and the first failure is returned. Nothing to do on a silent machine.
  Expected<void, std::string> Load(std::span<const SoundClip> clips);
  void Play(SoundEffect effect) override;
  // Every channel's volume, in SDL_mixer's own mixing.
  void SetVolume(double gain) override;

 private:
  SdlSound() = default;

  bool open_ = false;
  std::array<Mix_Chunk*, std::size(kSoundEffects)> chunks_{};
};

}  // namespace mc
