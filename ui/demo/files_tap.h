#pragma once
// The pictures the game loads (f PATH CRC): a recording writes what each
// held, so a replay can tell a changed level or texture from the one the
// session saw. The files themselves are always the real ones.

#include <cstdint>
#include <string>

#include "platform/picture_files.h"
#include "ui/demo/tap.h"

namespace mc::demo {

// Both sides: the real files behind, a screenshot saved as it is, and each
// picture that loads handed to the side by what it holds. One that cannot
// be loaded brings a box, which the boxes' tap records.
class FilesTap : public PictureFiles {
 public:
  explicit FilesTap(PictureFiles& files) : files_(files) {}
  Expected<Picture, FileError> LoadPicture(const std::string& path) final;
  Expected<void, FileError> SavePicture(const std::string& path, const Picture& picture) final {
    return files_.SavePicture(path, picture);
  }

 protected:
  // `path` within the game's folder, and the CRC-32 of what it held.
  virtual void Loaded(const std::string& path, std::uint32_t crc) = 0;

 private:
  PictureFiles& files_;
};

class RecordingFiles final : public FilesTap {
 public:
  RecordingFiles(PictureFiles& files, DemoOut& out) : FilesTap(files), out_(out) {}

 private:
  void Loaded(const std::string& path, std::uint32_t crc) override { out_.Write(File{path, crc}); }
  DemoOut& out_;
};

// Replaying: the demo must have loaded the same picture here.
class ReplayingFiles final : public FilesTap {
 public:
  ReplayingFiles(PictureFiles& files, DemoFeed& feed) : FilesTap(files), feed_(feed) {}

 private:
  void Loaded(const std::string& path, std::uint32_t crc) override;
  DemoFeed& feed_;
};

}  // namespace mc::demo
