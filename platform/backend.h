#pragma once
// A started machine: its services, and what start-up asks of it besides
// (the built-in pictures decoded, the window's icon, the sound effects
// loaded). The desktop (sdl/), the browser (web/) and the headless game of
// the tools each start one; ui/session.h runs a session on any of them.

#include <cstdint>
#include <span>
#include <string>

#include "platform/expected.h"
#include "platform/picture.h"
#include "platform/platform.h"
#include "platform/replay_boxes.h"
#include "platform/sound.h"

namespace mc {

class Backend {
 public:
  virtual ~Backend() = default;

  // Every service, for the game.
  virtual const Platform& Services() const = 0;
  // Decodes a built-in picture (the BMP and JPEG files built into the game).
  virtual Expected<Picture, std::string> DecodePicture(std::span<const std::uint8_t> bytes) = 0;
  // The window's icon, from a picture file with transparency; a machine
  // whose window has none (a browser tab, no display) ignores it.
  virtual void SetIcon(std::span<const std::uint8_t> /*bytes*/) {}
  // The sound effects, from their WAV files; a silent machine takes none.
  virtual Expected<void, std::string> LoadSounds(std::span<const SoundClip> /*clips*/) { return {}; }
  // Where a watched replay shows the boxes the demo answers; none on a
  // machine with nobody watching.
  virtual ReplayBoxes* BoxesForReplay() { return nullptr; }
};

}  // namespace mc
