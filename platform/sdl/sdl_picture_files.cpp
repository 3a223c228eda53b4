#include "platform/sdl/sdl_picture_files.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/bmp_header.h"
#include "platform/sdl/sdl_handles.h"

namespace mc {

std::optional<Picture> PictureFromSdlSurface(SDL_Surface* surface) {
  SdlSurfacePtr converted(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0));
  if (!converted) return std::nullopt;
  Picture picture(converted->w, converted->h);
  const auto* base = static_cast<const std::uint8_t*>(converted->pixels);
  for (int y = 0; y < converted->h; ++y) {
    const auto* row = reinterpret_cast<const Pixel*>(base + static_cast<std::ptrdiff_t>(y) * converted->pitch);
    for (int x = 0; x < converted->w; ++x) picture.At(x, y) = row[x] & 0x00FFFFFFu;
  }
  return picture;
}

Expected<Picture, FileError> SdlPictureFiles::LoadPicture(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return Fail(FileError{path, "the file does not exist"});
  if (!fs::is_regular_file(status)) return Fail(FileError{path, "not a file"});
  const std::uint64_t size = fs::file_size(path, ec);
  if (ec) return Fail(FileError{path, "cannot be read: " + ec.message()});

  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(FileError{path, std::string("cannot be opened: ") + std::strerror(errno)});
  std::vector<std::uint8_t> head(kBmpHeaderBytes);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  in.close();

  const auto shape = CheckBmpHeader(head, size);
  if (!shape) return Fail(FileError{path, shape.error()});

  SDL_ClearError();
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return Fail(FileError{path, SdlError("cannot be opened")});
  SdlSurfacePtr decoded(IMG_LoadTyped_RW(rw, 1, "BMP"));
  if (!decoded) return Fail(FileError{path, SdlError("not a readable BMP picture")});
  auto picture = PictureFromSdlSurface(decoded.get());
  if (!picture) return Fail(FileError{path, SdlError("cannot be converted")});
  return std::move(*picture);
}

Expected<void, FileError> SdlPictureFiles::SavePicture(const std::string& path, const Picture& picture) {
  namespace fs = std::filesystem;
  if (picture.Empty()) return Fail(FileError{path, "there is no picture to save"});

  // SDL reads the pixels in place; it never writes through this pointer.
  SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Pixel*>(picture.pixels.data()), picture.width, picture.height, 32,
      picture.width * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_RGB888));
  if (!surface) return Fail(FileError{path, SdlError("cannot be prepared")});

  // Write beside the target and rename over it once complete, so a failure
  // part way never leaves a half-written file where the old one was.
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return Fail(FileError{path, std::string("cannot be written: ") + std::strerror(errno)});
  FILE* file = fdopen(fd, "wb");
  if (!file) {
    const int err = errno;
    close(fd);
    std::remove(temp.c_str());
    return Fail(FileError{path, std::string("cannot be written: ") + std::strerror(err)});
  }
  SDL_RWops* rw = SDL_RWFromFP(file, SDL_TRUE);
  const bool saved = rw && SDL_SaveBMP_RW(surface.get(), rw, 1) == 0;
  if (!rw) fclose(file);
  std::error_code ec;
  if (saved) {
    fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read, ec);
    fs::rename(temp, path, ec);
    if (!ec) return {};
  }
  fs::remove(temp, ec);
  return Fail(FileError{path, saved ? "cannot be written" : SdlError("cannot be written")});
}

}  // namespace mc
