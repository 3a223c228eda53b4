#include "platform/sdl/sdl_picture_files.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/bmp_header.h"
#include "platform/bmp_writer.h"
#include "platform/sdl/sdl_handles.h"

namespace mc {

namespace {

// A save writes to a temporary beside the target and renames it over the
// target once complete. The temporary's name carries a marker no player
// would choose and the id of the process that made it, so the clean-up of
// those a killed game left behind can only ever find the game's own:
//   .Pic.bmp.mazecaster-save-<pid>-XXXXXX
constexpr std::string_view kTempMarker = ".mazecaster-save-";

std::string TempPrefix(const std::string& file_name) { return "." + file_name + std::string(kTempMarker); }

// The id of the process that made a temporary with this name, or 0 when the
// name is not one of ours: the prefix, a process id, '-', six letters or
// digits from mkstemp, and nothing else.
long TempOwnerPid(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return 0;
  name.remove_prefix(prefix.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash > 10 || name.size() != dash + 7) return 0;
  long pid = 0;
  for (const char c : name.substr(0, dash)) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  const std::string_view random = name.substr(dash + 1);
  if (!std::all_of(random.begin(), random.end(), [](unsigned char c) { return std::isalnum(c) != 0; })) return 0;
  return pid;
}

// Temporaries that a save of `path` left behind when the game was killed
// while writing: ours by name, owned by this user, made by a process that
// is gone, and untouched for a minute (a copy of the game in another
// process namespace may still be writing one).
void RemoveStaleTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const std::string prefix = TempPrefix(target.filename().string());
  std::error_code ec;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const auto old_enough = fs::file_time_type::clock::now() - std::chrono::minutes(1);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const long pid = TempOwnerPid(it->path().filename().string(), prefix);
    if (pid <= 0 || (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
    struct stat info {};
    if (lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) continue;
    std::error_code file_ec;
    if (fs::last_write_time(it->path(), file_ec) > old_enough || file_ec) continue;
    fs::remove(it->path(), file_ec);
  }
}

// Writes all of `bytes` to `fd` and closes it; the error says why not
// (a full disk as "No space left on device").
Expected<void, std::string> WriteAllAndClose(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EIO;
      close(fd);
      return Fail(std::string(std::strerror(err)));
    }
    done += static_cast<std::size_t>(n);
  }
  // Some file systems report a full disk only when the file is closed.
  if (close(fd) != 0) return Fail(std::string(std::strerror(errno)));
  return {};
}

// Converts into the picture's own memory, so that a large picture is held
// once while it converts, beside the decoder's surface, and not twice.
Expected<Picture, std::string> ToPicture(SDL_Surface* surface) {
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return Fail(SdlError("cannot be converted"));
  struct Unlock {
    SDL_Surface* s;
    ~Unlock() {
      if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    }
  } unlock{surface};

  Picture picture(surface->w, surface->h);
  if (picture.Empty()) return picture;
  const auto* base = static_cast<const std::uint8_t*>(surface->pixels);
  const SDL_Palette* palette = surface->format->palette;
  if (surface->format->format == SDL_PIXELFORMAT_INDEX8 && palette) {
    // SDL checks the indices of plain palette files but not those that RLE
    // codes write: one past the palette would show whatever colour SDL's
    // map holds there.
    std::array<Pixel, 256> colours{};
    const int count = std::clamp(palette->ncolors, 0, 256);
    for (int i = 0; i < count; ++i) {
      const SDL_Color c = palette->colors[i];
      colours[static_cast<std::size_t>(i)] = MakePixel(c.r, c.g, c.b);
    }
    for (int y = 0; y < surface->h; ++y) {
      const std::uint8_t* row = base + static_cast<std::ptrdiff_t>(y) * surface->pitch;
      for (int x = 0; x < surface->w; ++x) {
        if (row[x] >= count)
          return Fail("a pixel has colour index " + std::to_string(row[x]) + ", out of the palette of " +
                      std::to_string(count) + " colours");
        picture.At(x, y) = colours[row[x]];
      }
    }
    return picture;
  }
  if (!SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) {
    if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGB888, picture.pixels.data(),
                          surface->w * static_cast<int>(sizeof(Pixel))) != 0)
      return Fail(SdlError("cannot be converted"));
    for (Pixel& p : picture.pixels) p &= 0x00FFFFFFu;
    return picture;
  }
  // Palettes of 1 or 4 bits a pixel, which no BMP decode makes: SDL's own
  // conversion, through a copy.
  SdlSurfacePtr converted(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0));
  if (!converted) return Fail(SdlError("cannot be converted"));
  const auto* converted_base = static_cast<const std::uint8_t*>(converted->pixels);
  for (int y = 0; y < converted->h; ++y) {
    const auto* row = reinterpret_cast<const Pixel*>(converted_base + static_cast<std::ptrdiff_t>(y) * converted->pitch);
    for (int x = 0; x < converted->w; ++x) picture.At(x, y) = row[x] & 0x00FFFFFFu;
  }
  return picture;
}

std::string Lowercase(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

// Why `path` cannot be opened, from errno.
std::string OpenFailure(int error) {
  if (error == ENOENT || error == ENOTDIR) return "the file does not exist";
  return "cannot be opened: " + Lowercase(std::strerror(error));
}

// What a path that is not a plain file is, for the reason.
std::string NotAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return "a named pipe (FIFO), not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
  return "not a file";
}

struct FdCloser {
  int fd;
  ~FdCloser() {
    if (fd >= 0) close(fd);
  }
};

// An SDL stream over an open file that hands the decoder the very header
// bytes CheckBmpHeader passed, wherever the file may have changed since: the
// sizes the decoder allocates for are the ones that were checked.
// Reads past the header go through a buffer: the decoder reads pictures of
// 1 and 4 bits a pixel a byte at a time.
struct CheckedFile {
  int fd = -1;
  std::vector<std::uint8_t> head;
  std::int64_t size = 0;
  std::int64_t at = 0;
  std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(std::size_t{64} << 10);
  std::int64_t buffer_at = 0;   // the file offset of buffer[0]
  std::size_t buffered = 0;     // bytes of the buffer that hold the file

  // Up to `wanted` bytes at file offset `pos`, or 0 at the end or on an
  // error.
  std::size_t Fetch(std::uint8_t* out, std::size_t wanted, std::int64_t pos) {
    if (pos < static_cast<std::int64_t>(head.size())) {
      const std::size_t got = std::min(wanted, head.size() - static_cast<std::size_t>(pos));
      std::memcpy(out, head.data() + pos, got);
      return got;
    }
    if (pos < buffer_at || pos >= buffer_at + static_cast<std::int64_t>(buffered)) {
      buffer_at = pos;
      buffered = 0;
      for (;;) {
        const ssize_t n = pread(fd, buffer.data(), buffer.size(), pos);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        buffered = static_cast<std::size_t>(n);
        break;
      }
    }
    const auto from = static_cast<std::size_t>(pos - buffer_at);
    const std::size_t got = std::min(wanted, buffered - from);
    std::memcpy(out, buffer.data() + from, got);
    return got;
  }

  static CheckedFile& Of(SDL_RWops* rw) { return *static_cast<CheckedFile*>(rw->hidden.unknown.data1); }

  static Sint64 Size(SDL_RWops* rw) { return Of(rw).size; }
  static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
    CheckedFile& f = Of(rw);
    const Sint64 from = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? f.at : f.size;
    if ((offset > 0 && from > INT64_MAX - offset) || from + offset < 0) return SDL_SetError("seek out of the file");
    f.at = from + offset;
    return f.at;
  }
  static std::size_t Read(SDL_RWops* rw, void* to, std::size_t size, std::size_t count) {
    CheckedFile& f = Of(rw);
    if (size == 0 || count == 0) return 0;
    if (count > SIZE_MAX / size) count = SIZE_MAX / size;
    auto* out = static_cast<std::uint8_t*>(to);
    std::size_t done = 0;
    const std::size_t wanted = size * count;
    while (done < wanted) {
      const std::size_t got = f.Fetch(out + done, wanted - done, f.at + static_cast<std::int64_t>(done));
      if (got == 0) break;
      done += got;
    }
    f.at += static_cast<std::int64_t>(done);
    return done / size;
  }
  static std::size_t Write(SDL_RWops*, const void*, std::size_t, std::size_t) {
    SDL_SetError("the picture file is read only");
    return 0;
  }
  static int Close(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
  }
};

}  // namespace

std::optional<Picture> PictureFromSdlSurface(SDL_Surface* surface) {
  auto picture = ToPicture(surface);
  if (!picture) return std::nullopt;
  return std::move(*picture);
}

std::optional<int> SdlPictureFiles::HeaderWidth(const std::string& path) {
  // Only a plain file, as LoadPicture opens it.
  struct stat named {};
  if (stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return std::nullopt;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  FdCloser closer{fd};
  struct stat opened {};
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) return std::nullopt;
  std::vector<std::uint8_t> head(kBmpHeaderBytes);
  const ssize_t got = pread(fd, head.data(), head.size(), 0);
  if (got <= 0) return std::nullopt;
  head.resize(static_cast<std::size_t>(got));
  const auto shape = CheckBmpHeader(head, static_cast<std::uint64_t>(opened.st_size));
  if (!shape) return std::nullopt;
  return shape->width;
}

Expected<Picture, FileError> SdlPictureFiles::LoadPicture(const std::string& path) {
  // Only a plain file is opened at all: opening a named pipe would wait for
  // a writer, and a device may never end.
  struct stat named {};
  if (stat(path.c_str(), &named) != 0) return Fail(FileError{path, OpenFailure(errno)});
  if (!S_ISREG(named.st_mode)) return Fail(FileError{path, NotAFile(named.st_mode)});
  // O_NONBLOCK: should the name become a pipe after the look above, the
  // open still returns at once, and the check below refuses it.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(FileError{path, OpenFailure(errno)});
  FdCloser closer{fd};
  struct stat opened {};
  if (fstat(fd, &opened) != 0) return Fail(FileError{path, "cannot be read: " + Lowercase(std::strerror(errno))});
  if (!S_ISREG(opened.st_mode)) return Fail(FileError{path, NotAFile(opened.st_mode)});

  CheckedFile file;
  file.fd = fd;
  file.size = opened.st_size;
  file.head.resize(kBmpHeaderBytes);
  std::size_t got = 0;
  while (got < file.head.size()) {
    const ssize_t n = pread(fd, file.head.data() + got, file.head.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(FileError{path, "cannot be read: " + Lowercase(std::strerror(errno))});
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  file.head.resize(got);

  const auto shape = CheckBmpHeader(file.head, static_cast<std::uint64_t>(file.size));
  if (!shape) return Fail(FileError{path, shape.error()});

  SDL_ClearError();
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return Fail(FileError{path, SdlError("cannot be opened")});
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = &CheckedFile::Size;
  rw->seek = &CheckedFile::Seek;
  rw->read = &CheckedFile::Read;
  rw->write = &CheckedFile::Write;
  rw->close = &CheckedFile::Close;
  rw->hidden.unknown.data1 = &file;
  SdlSurfacePtr decoded(IMG_LoadTyped_RW(rw, 1, "BMP"));
  if (!decoded) return Fail(FileError{path, SdlError("not a readable BMP picture")});
  // The decoder read the checked header; a surface of any other size would
  // mean it did not.
  if (decoded->w != shape->width || decoded->h != shape->height)
    return Fail(FileError{path, "decoded as " + std::to_string(decoded->w) + " x " + std::to_string(decoded->h) +
                                    " pixels instead of the header's " + std::to_string(shape->width) + " x " +
                                    std::to_string(shape->height)});
  auto picture = ToPicture(decoded.get());
  if (!picture) return Fail(FileError{path, picture.error()});
  return std::move(*picture);
}

Expected<Picture, std::string> DecodeBuiltinPicture(std::span<const std::uint8_t> bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SdlSurfacePtr decoded(rw ? IMG_Load_RW(rw, 1) : nullptr);
  if (!decoded) return Fail(SdlError("cannot decode a built-in picture"));
  auto picture = PictureFromSdlSurface(decoded.get());
  if (!picture) return Fail(SdlError("cannot convert a built-in picture"));
  return std::move(*picture);
}

Expected<void, FileError> SdlPictureFiles::SavePicture(const std::string& path, const Picture& picture) {
  namespace fs = std::filesystem;
  if (picture.Empty()) return Fail(FileError{path, "there is no picture to save"});

  // Write beside the target and rename over it once complete, so a failure
  // part way never leaves a half-written file where the old one was.
  RemoveStaleTemporaries(path);
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string temp = (folder / TempPrefix(target.filename().string())).string() + std::to_string(getpid()) + "-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return Fail(FileError{path, std::string("cannot be written: ") + std::strerror(errno)});
  // The same bytes SDL_SaveBMP wrote, and that the browser's download holds.
  const auto written = WriteAllAndClose(fd, EncodeBmp(picture));
  std::error_code ec;
  if (written) {
    fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read, ec);
    fs::rename(temp, path, ec);
    if (!ec) return {};
  }
  const std::string why = written ? ec.message() : written.error();
  fs::remove(temp, ec);
  return Fail(FileError{path, "cannot be written: " + why});
}

}  // namespace mc
