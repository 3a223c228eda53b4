#pragma once
// The players' backend: every platform service on SDL2, SDL2_ttf and
// fontconfig, behind the same interfaces the scripted backend implements.

#include <memory>
#include <span>
#include <string>

#include "platform/display_modes.h"
#include "platform/expected.h"
#include "platform/font.h"
#include "platform/picture_files.h"
#include "platform/services.h"
#include "platform/window.h"

namespace mc {

struct SdlOptions {
  int scale = 1;            // the window shown this many times larger
  bool fullscreen = false;  // full screen on the desktop's own mode
  bool vsync = true;        // present at most once per display refresh
};

class SdlPlatform {
 public:
  // Starts SDL and makes the (hidden) window; the reason when it cannot.
  static Expected<std::unique_ptr<SdlPlatform>, std::string> Create(const SdlOptions& options);
  virtual ~SdlPlatform() = default;

  virtual Window& GetWindow() = 0;
  virtual EventPump& Pump() = 0;
  virtual KeyState& Keys() = 0;
  virtual MessageBoxes& Boxes() = 0;
  virtual AppFolder& Folder() = 0;
  virtual PictureFiles& Files() = 0;
  virtual DisplayModes& Modes() = 0;
  virtual const Font& UiFont() = 0;
  // Decodes a built-in picture (any format SDL_image reads).
  virtual Expected<Picture, std::string> DecodePicture(std::span<const std::uint8_t> bytes) = 0;
  // The window's icon, from a picture file with transparency.
  virtual void SetIcon(std::span<const std::uint8_t> bytes) = 0;
};

// The file of the desktop's default sans-serif font, through fontconfig.
Expected<std::string, std::string> FindUiFontFile();

}  // namespace mc
