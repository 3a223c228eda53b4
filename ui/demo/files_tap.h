#pragma once
// The pictures the game loads (f PATH CRC): a recording writes what each
// held, so a replay can tell a changed level or texture from the one the
// session saw. The files themselves are always the real ones.

#include "platform/picture_files.h"
#include "ui/demo/tap.h"

namespace mc::demo {

// Both sides: the real files behind, and a screenshot saved as it is.
class FilesTap : public PictureFiles {
 public:
  explicit FilesTap(PictureFiles& files) : files_(files) {}
  Expected<void, FileError> SavePicture(const std::string& path, const Picture& picture) final {
    return files_.SavePicture(path, picture);
  }

 protected:
  PictureFiles& files_;
};

class RecordingFiles final : public FilesTap {
 public:
  RecordingFiles(PictureFiles& files, DemoOut& out) : FilesTap(files), out_(out) {}
  Expected<Picture, FileError> LoadPicture(const std::string& path) override;

 private:
  DemoOut& out_;
};

class ReplayingFiles final : public FilesTap {
 public:
  ReplayingFiles(PictureFiles& files, DemoFeed& feed) : FilesTap(files), feed_(feed) {}
  Expected<Picture, FileError> LoadPicture(const std::string& path) override;

 private:
  DemoFeed& feed_;
};

}  // namespace mc::demo
