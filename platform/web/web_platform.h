#pragma once
// The browser's backend: every platform service on a canvas in our own
// page, behind the same interfaces the desktop's and the scripted backends
// implement. The game's data (levels, textures, the font) is in the
// program's in-memory file system under the game's folder, preloaded
// before the game starts.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/expected.h"
#include "platform/frame_pacer.h"
#include "platform/platform.h"
#include "platform/sound.h"

namespace mc {

struct WebOptions {
  int fps = kDefaultFramesPerSecond;  // the pace; 0 for as fast as it goes
  std::string app_path = "/game";     // the game's folder
  std::string font_path;              // the user-interface face's file
  bool sound = true;                  // false: play silently, as a timedemo does
};

class WebPlatform {
 public:
  // The services, or why the game cannot start.
  static Expected<std::unique_ptr<WebPlatform>, std::string> Create(const WebOptions& options);
  virtual ~WebPlatform() = default;

  virtual const Platform& Services() const = 0;
  // Hands the sound effects to the page; nothing to do when silent.
  virtual void LoadSounds(std::span<const SoundClip> clips) = 0;
  // Decodes a built-in picture (BMP or JPEG).
  virtual Expected<Picture, std::string> DecodePicture(std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace mc
