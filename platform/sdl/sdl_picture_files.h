#pragma once
// Picture files through SDL's and SDL_image's BMP code.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/picture_files.h"

struct SDL_Surface;

namespace mc {

// Any SDL surface as a picture of our own pixels; nothing when SDL cannot
// convert it.
std::optional<Picture> PictureFromSdlSurface(SDL_Surface* surface);

// A picture built into the program (BMP, PNG or JPEG bytes), decoded by
// SDL_image; needs no display.
Expected<Picture, std::string> DecodeBuiltinPicture(std::span<const std::uint8_t> bytes);

class SdlPictureFiles final : public PictureFiles {
 public:
  Expected<Picture, FileError> LoadPicture(const std::string& path) override;
  std::optional<int> HeaderWidth(const std::string& path) override;
  Expected<void, FileError> SavePicture(const std::string& path, const Picture& picture) override;
};

}  // namespace mc
