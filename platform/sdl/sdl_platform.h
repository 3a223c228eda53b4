#pragma once
// The players' backend: every platform service on SDL2, SDL2_image,
// SDL2_ttf and fontconfig, behind the same interfaces the scripted backend
// implements.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/expected.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_window.h"

namespace mc {

class SdlPlatform {
 public:
  // Starts SDL and makes the (hidden) window; the reason when it cannot.
  static Expected<std::unique_ptr<SdlPlatform>, std::string> Create(const SdlOptions& options);
  virtual ~SdlPlatform() = default;
  // Tells the player why the game cannot start, in a box of SDL's own where
  // a display exists (before any window of ours does).
  static void ShowStartupError(const std::string& message);

  // Every service, for the game.
  virtual const Platform& Services() const = 0;
  // Decodes a built-in picture (any format SDL_image reads).
  virtual Expected<Picture, std::string> DecodePicture(std::span<const std::uint8_t> bytes) = 0;
  // The window's icon, from a picture file with transparency.
  virtual void SetIcon(std::span<const std::uint8_t> bytes) = 0;
  // The sound effects, from their WAV files (silent where sound is off).
  virtual Expected<void, std::string> LoadSounds(std::span<const SoundClip> clips) = 0;
};

}  // namespace mc
