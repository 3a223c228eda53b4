#include "ui/demo/files_tap.h"

#include "ui/demo/demo_session.h"

namespace mc::demo {

Expected<Picture, FileError> RecordingFiles::LoadPicture(const std::string& path) {
  auto picture = files_.LoadPicture(path);
  // A picture that cannot be loaded brings a box, which is recorded; one
  // that loads is recorded by what it holds.
  if (picture) out_.Write(File{PathWithinGame(path), PictureCrc(*picture)});
  return picture;
}

Expected<Picture, FileError> ReplayingFiles::LoadPicture(const std::string& path) {
  auto picture = files_.LoadPicture(path);
  if (!picture || feed_.Stopped()) return picture;
  const std::string within = PathWithinGame(path);
  const File file =
      feed_.Expect<File>("the game loaded " + within, [&within](const File& f) { return f.path == within; });
  if (const std::uint32_t crc = PictureCrc(*picture); crc != file.crc)
    feed_.Diverge(within + " is not the picture the demo was recorded with (its CRC-32 is " + Hex(crc) +
                  ", the demo's " + Hex(file.crc) + ")");
  return picture;
}

}  // namespace mc::demo
