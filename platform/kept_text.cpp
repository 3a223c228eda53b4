#include "platform/kept_text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

#include "platform/app_folder.h"
#include "platform/quoted_text.h"

namespace mc {

std::optional<std::string> ReadOrSay(KeptText& kept, Kept what, const char* without) {
  auto text = kept.Read(what);
  if (!text) {
    std::fprintf(stderr, "mazecaster: %s; %s\n", text.error().c_str(), without);
    return std::nullopt;
  }
  return std::move(*text);
}

Expected<std::optional<std::string>, std::string> MemoryKeptText::Read(Kept what) {
  const auto found = texts_.find(what);
  if (found == texts_.end()) return std::optional<std::string>();
  return std::optional<std::string>(found->second);
}

Expected<void, std::string> MemoryKeptText::Change(Kept what, const KeptChange& change) {
  const auto now = Read(what);
  auto text = change(*now);
  if (!text) return {};
  texts_[what] = std::move(*text);
  ++writes_;
  return {};
}

Expected<std::string, std::string> MemoryKeptText::SetAside(Kept what) {
  std::string aside = Where(what) + ".broken";
  for (int n = 2; aside_.count(aside); ++n) aside = Where(what) + ".broken." + std::to_string(n);
  aside_[aside] = texts_[what];
  texts_.erase(what);
  return aside;
}

std::string MemoryKeptText::Where(Kept what) const { return what == Kept::kSettings ? "settings" : "records"; }

namespace {

std::string Said(const std::string& path) { return SafeText(path); }

std::string Reason() { return std::strerror(errno); }

Expected<void, std::string> WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail(std::string(std::strerror(n < 0 ? errno : ENOSPC)));
    done += static_cast<std::size_t>(n);
  }
  return {};
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

// The file a path names, through any symbolic links: where a write goes,
// so that a link the player made (a dotfiles folder) stays a link. The
// path itself when it is no link, or names nothing yet.
Expected<std::string, std::string> LinkedFile(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path at(path);
  constexpr int kMostLinks = 40;  // as the kernel allows in one path
  for (int links = 0; links <= kMostLinks; ++links) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(at, ec))) return at.string();
    const fs::path target = fs::read_symlink(at, ec);
    if (ec) return Fail("cannot follow " + Said(at.string()) + ": " + ec.message());
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  return Fail("cannot follow " + Said(path) + ": too many symbolic links");
}

// A folder locked against other copies of the game for as long as it is
// held: flock on the folder itself, which leaves nothing behind and is
// let go when the game ends however it ends.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // lets go of the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Held within a few seconds: another game holds it only while it
  // writes, and one that hangs holding it keeps no one waiting for ever.
  bool Take() {
    if (fd_ < 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) return false;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

 private:
  int fd_;
};

// The temporaries of writes that never ended (a game killed mid-write):
// only ever found under the lock, which every live write holds.
void RemoveDeadTemporaries(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  const std::string prefix = "." + file.filename().string() + "-";
  constexpr std::size_t kMarks = 6;  // mkstemp's XXXXXX
  std::error_code ec;
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + kMarks || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code kind;
    if (it->is_regular_file(kind) && !it->is_symlink(kind)) ::unlink(it->path().c_str());
  }
}

}  // namespace

Expected<std::optional<std::string>, std::string> ReadPlainFile(const std::string& path, std::size_t most) {
  // O_NONBLOCK: opening a FIFO waits for a writer otherwise.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return std::optional<std::string>();
    return Fail("cannot read " + Said(path) + ": " + Reason());
  }
  struct stat info {};
  std::optional<std::string> why;
  if (::fstat(fd, &info) != 0) why = "cannot read " + Said(path) + ": " + Reason();
  else if (!S_ISREG(info.st_mode)) why = "skipped " + Said(path) + ": it is " + KindOf(info.st_mode) + ", not a plain file";
  const std::string bound = most % (1 << 20) == 0 ? std::to_string(most >> 20) + " MB" : std::to_string(most) + " bytes";
  const std::string too_large = "skipped " + Said(path) + ": it is larger than " + bound + ", more than the game keeps";
  if (!why && static_cast<std::size_t>(info.st_size) > most) why = too_large;
  std::string text;
  // Read to one byte past the bound: a file that grows while it is read
  // (a log linked here) is caught too.
  while (!why) {
    char chunk[16384];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) why = "cannot read " + Said(path) + ": " + Reason();
    if (n <= 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
    if (text.size() > most) why = too_large;
  }
  ::close(fd);
  if (why) return Fail(*why);
  return std::optional<std::string>(std::move(text));
}

Expected<void, std::string> WriteFileAtomically(const std::string& path, const std::string& text, unsigned mode) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path folder = target.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Fail("cannot make " + Said(folder.string()) + ": " + ec.message());
  // A named string, not "." + a temporary: GCC 12 warns falsely (-Wrestrict)
  // about the insert that the latter inlines.
  const std::string name = target.filename().string();
  std::string temp = (folder / ("." + name + "-XXXXXX")).string();
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return Fail("cannot write " + Said(path) + ": " + Reason());
  // The file's own mode, whatever the umask: mkstemp makes 0600.
  Expected<void, std::string> written{};
  if (::fchmod(fd, static_cast<mode_t>(mode & 07777)) != 0) written = Fail(Reason());
  // Flushed before the rename: otherwise a crash soon after may leave the
  // new name on an empty file.
  if (written) written = WriteAll(fd, text);
  if (written && ::fsync(fd) != 0) written = Fail(Reason());
  if (::close(fd) != 0 && written) written = Fail(Reason());
  if (written && ::rename(temp.c_str(), path.c_str()) != 0) written = Fail(Reason());
  if (!written) {
    ::unlink(temp.c_str());
    return Fail("cannot write " + Said(path) + ": " + written.error());
  }
  // The rename itself is kept once the folder is flushed.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

KeptFiles::KeptFiles(bool keep_settings) : keep_settings_(keep_settings) {}

std::string KeptFiles::Path(Kept what) const {
  const std::string folder = PlayerFolder(what == Kept::kSettings ? XdgBase::kConfig : XdgBase::kState);
  if (folder.empty()) return "";
  return folder + (what == Kept::kSettings ? "/mazecaster.conf" : "/records");
}

std::string KeptFiles::Where(Kept what) const { return Said(Path(what)); }

Expected<std::optional<std::string>, std::string> KeptFiles::Read(Kept what) {
  const std::string path = Path(what);
  if (path.empty() || (what == Kept::kSettings && !keep_settings_)) return std::optional<std::string>();
  return ReadPlainFile(path, kMostKeptBytes);
}

Expected<void, std::string> KeptFiles::Change(Kept what, const KeptChange& change) {
  if (what == Kept::kSettings && !keep_settings_) return {};
  const std::string path = Path(what);
  if (path.empty())
    return Fail(std::string("there is no home folder to keep the ") +
                (what == Kept::kSettings ? "settings" : "records") + " in (HOME is not set)");
  const auto file = LinkedFile(path);
  if (!file) return Fail(file.error());
  // A device or a FIFO is no file of the game's: its folder is not even
  // locked or looked through.
  if (struct stat info {}; ::stat(file->c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    return Fail("skipped " + Said(path) + ": it is " + KindOf(info.st_mode) + ", not a plain file (left as it is)");
  const std::filesystem::path folder = std::filesystem::path(*file).parent_path();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Fail("cannot make " + Said(folder.string()) + ": " + ec.message());
  FolderLock lock(folder.string());
  if (!lock.Take()) return Fail("cannot lock " + Said(folder.string()) + " to write " + Said(path) + ": " + Reason());
  RemoveDeadTemporaries(*file);
  const auto now = ReadPlainFile(*file, kMostKeptBytes);
  if (!now) return Fail(now.error() + " (left as it is)");
  unsigned mode = 0600;  // the player's own, like the rest of their settings
  if (*now) {
    struct stat info {};
    if (::stat(file->c_str(), &info) == 0) mode = info.st_mode & 07777;
    // Even root, who may write anything, leaves a file alone that its
    // owner made read-only.
    if ((mode & 0222) == 0 || ::access(file->c_str(), W_OK) != 0)
      return Fail(Said(path) + " is read-only: the game leaves it as it is");
  }
  const auto text = change(*now);
  if (!text) return {};
  return WriteFileAtomically(*file, *text, mode);
}

Expected<std::string, std::string> KeptFiles::SetAside(Kept what) {
  const std::string path = Path(what);
  const auto file = LinkedFile(path);
  if (path.empty() || !file) return Fail("cannot move " + Said(path) + " aside");
  // Never over a file set aside before: that one holds records too.
  constexpr int kMostAside = 1000;
  for (int n = 1; n <= kMostAside; ++n) {
    const std::string aside = *file + ".broken" + (n > 1 ? "." + std::to_string(n) : "");
#ifdef RENAME_NOREPLACE  // glibc's; the browser's libc has no files of the player's to set aside
    if (::renameat2(AT_FDCWD, file->c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return Said(aside);
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) break;
#endif
    // A filesystem that cannot rename without replacing: a second name,
    // which is never made over another, then the first one gone.
    if (::link(file->c_str(), aside.c_str()) == 0) {
      ::unlink(file->c_str());
      return Said(aside);
    }
    if (errno != EEXIST) break;
  }
  return Fail("cannot move " + Said(path) + " aside: " + Reason());
}

}  // namespace mc
