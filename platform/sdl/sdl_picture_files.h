#pragma once
// Picture files through SDL's and SDL_image's BMP code.

#include "platform/picture_files.h"

namespace mc {

class SdlPictureFiles final : public PictureFiles {
 public:
  Expected<Picture, FileError> LoadPicture(const std::string& path) override;
  std::optional<FileError> SavePicture(const std::string& path, const Picture& picture) override;
};

}  // namespace mc
