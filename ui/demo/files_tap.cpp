/*
 * The base class loads through the real files and, only on success, hands the side the picture's
 * path within the game's folder and its CRC-32.
 */
#include "ui/demo/files_tap.h"

#include "ui/demo/demo_session.h"

namespace mc::demo {

Expected<Picture, FileError> FilesTap::LoadPicture(const std::string& path) {
  auto picture = files_.LoadPicture(path);
  if (picture) Loaded(PathWithinGame(path), PictureCrc(*picture));
  return picture;
}

void ReplayingFiles::Loaded(const std::string& path, std::uint32_t crc) {
  if (feed_.Stopped()) return;
  // The demo's next record must load this same path, and then its CRC must match.
  const File file = feed_.Expect<File>("the game loaded " + path, [&path](const File& f) { return f.path == path; });
  if (crc != file.crc)
    feed_.Diverge(path + " is not the picture the demo was recorded with (its CRC-32 is " + Hex(crc) +
                  ", the demo's " + Hex(file.crc) + ")");
}

}  // namespace mc::demo
