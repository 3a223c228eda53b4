#include "platform/kept_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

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

Expected<void, std::string> MemoryKeptText::Write(Kept what, const std::string& text) {
  texts_[what] = text;
  ++writes_;
  return {};
}

Expected<std::string, std::string> MemoryKeptText::SetAside(Kept what) {
  aside_[what] = texts_[what];
  texts_.erase(what);
  return Where(what) + ".broken";
}

std::string MemoryKeptText::Where(Kept what) const { return what == Kept::kSettings ? "settings" : "records"; }

namespace {

// An XDG base folder: the variable when it holds an absolute path (the
// rules say to ignore a relative one), else the fallback under $HOME.
std::string BaseFolder(const char* variable, const char* under_home) {
  const char* set = std::getenv(variable);
  if (set && set[0] == '/') return set;
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') return "";
  return std::string(home) + "/" + under_home;
}

Expected<void, std::string> WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail(std::string(std::strerror(n < 0 ? errno : ENOSPC)));
    done += static_cast<std::size_t>(n);
  }
  return {};
}

}  // namespace

Expected<void, std::string> WriteFileAtomically(const std::string& path, const std::string& text) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path folder = target.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Fail("cannot make " + folder.string() + ": " + ec.message());
  // A named string, not "." + a temporary: GCC 12 warns falsely (-Wrestrict)
  // about the insert that the latter inlines.
  const std::string name = target.filename().string();
  std::string temp = (folder / ("." + name + "-XXXXXX")).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) return Fail("cannot write " + path + ": " + std::strerror(errno));
  // Flushed before the rename: otherwise a crash soon after may leave the
  // new name on an empty file.
  auto written = WriteAll(fd, text);
  if (written && ::fsync(fd) != 0) written = Fail(std::string(std::strerror(errno)));
  if (::close(fd) != 0 && written) written = Fail(std::string(std::strerror(errno)));
  if (written && ::rename(temp.c_str(), path.c_str()) != 0) written = Fail(std::string(std::strerror(errno)));
  if (!written) {
    ::unlink(temp.c_str());
    return Fail("cannot write " + path + ": " + written.error());
  }
  // The rename itself is kept once the folder is flushed.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

KeptFiles::KeptFiles(bool keep_settings) : keep_settings_(keep_settings) {}

std::string KeptFiles::Path(Kept what) const {
  const std::string base = what == Kept::kSettings ? BaseFolder("XDG_CONFIG_HOME", ".config")
                                                   : BaseFolder("XDG_STATE_HOME", ".local/state");
  if (base.empty()) return "";
  return base + (what == Kept::kSettings ? "/mazecaster/mazecaster.conf" : "/mazecaster/records");
}

Expected<std::optional<std::string>, std::string> KeptFiles::Read(Kept what) {
  const std::string path = Path(what);
  if (path.empty() || (what == Kept::kSettings && !keep_settings_)) return std::optional<std::string>();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (errno == ENOENT) return std::optional<std::string>();
    return Fail("cannot read " + path + ": " + std::strerror(errno));
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return Fail("cannot read " + path);
  return std::optional<std::string>(text.str());
}

Expected<void, std::string> KeptFiles::Write(Kept what, const std::string& text) {
  if (what == Kept::kSettings && !keep_settings_) return {};
  const std::string path = Path(what);
  if (path.empty()) return Fail(std::string("there is no home folder to keep the ") +
                                (what == Kept::kSettings ? "settings" : "records") + " in (HOME is not set)");
  return WriteFileAtomically(path, text);
}

Expected<std::string, std::string> KeptFiles::SetAside(Kept what) {
  const std::string path = Path(what);
  const std::string aside = path + ".broken";
  if (path.empty() || ::rename(path.c_str(), aside.c_str()) != 0)
    return Fail("cannot move " + path + " aside: " + std::strerror(errno));
  return aside;
}

}  // namespace mc
