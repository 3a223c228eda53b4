#pragma once
// Reading and writing picture files. The game reads its levels and wall
// textures as BMP files and writes its screenshot as one.

#include <optional>
#include <string>

#include "platform/expected.h"
#include "platform/picture.h"

namespace mc {

// Why a file could not be read or written, in words a player can act on.
struct FileError {
  std::string path;
  std::string reason;
  std::string Message() const { return path + ": " + reason; }
};

class PictureFiles {
 public:
  virtual ~PictureFiles() = default;
  // The whole picture, or why not. Only a plain file is opened, and its
  // header is checked before any decoding: nothing is allocated for a
  // picture that asks for more than kMaxPictureSide pixels on a side or
  // kMaxPicturePixels in all, however few bytes it is compressed to.
  virtual Expected<Picture, FileError> LoadPicture(const std::string& path) = 0;
  // The width the file's header gives, read without decoding the picture,
  // so that one of no use at its size can be turned away first; nothing
  // where that cannot be told (LoadPicture then says why).
  virtual std::optional<int> HeaderWidth(const std::string& path) {
    (void)path;
    return std::nullopt;
  }
  // Writes a BMP file. An earlier file of that name is replaced only once the
  // new one is complete.
  virtual Expected<void, FileError> SavePicture(const std::string& path, const Picture& picture) = 0;
};

}  // namespace mc
