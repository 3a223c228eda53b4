#pragma once
// The players' backend: every platform service on SDL2, SDL2_image,
// SDL2_ttf and fontconfig, behind the same interfaces the scripted backend
// implements.

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/expected.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_window.h"

namespace mc {

class SdlPlatform : public Backend {
 public:
  // Starts SDL and makes the (hidden) window; the reason when it cannot.
  static Expected<std::unique_ptr<SdlPlatform>, std::string> Create(const SdlOptions& options);
  // Tells the player why the game cannot start, in a box of SDL's own where
  // a display exists (before any window of ours does).
  static void ShowStartupError(const std::string& message);
};

}  // namespace mc
