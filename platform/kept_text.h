#pragma once
// The little the game keeps between runs for the player: the settings they
// chose and their records. On the desktop these are files in the player's
// XDG folders, in the browser the page's local storage, in tests memory.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/expected.h"

namespace mc {

enum class Kept {
  kSettings,  // $XDG_CONFIG_HOME/mazecaster/mazecaster.conf
  kRecords,   // $XDG_STATE_HOME/mazecaster/records
};

// One value of a kept text, however the text is written down: the name
// and value of a `name = value` line in its [section] ("" before any), or
// the same in the page's JSON.
struct KeptValue {
  std::string section;
  std::string name;
  std::string value;
  bool operator==(const KeptValue&) const = default;
};

// `values` with each of `changes` in place of the value of its section and
// name, or after them: the values of a text as the game rereads it, with
// only what changed in this run changed.
inline std::vector<KeptValue> WithChanges(std::vector<KeptValue> values, const std::vector<KeptValue>& changes) {
  for (const KeptValue& change : changes) {
    bool placed = false;
    for (KeptValue& v : values)
      if (!placed && v.section == change.section && v.name == change.name) {
        v.value = change.value;
        placed = true;
      }
    if (!placed) values.push_back(change);
  }
  return values;
}

// A change to a kept text: given the text as it stands now (none when
// nothing is kept), the text to keep instead, or none to leave it be.
using KeptChange = std::function<std::optional<std::string>(const std::optional<std::string>& now)>;

// More than any settings or records the game writes, by far: a kept file
// larger than this is not one the game should read whole (a device, a
// runaway file), and is left alone.
constexpr std::size_t kMostKeptBytes = 1 << 20;

class KeptText {
 public:
  virtual ~KeptText() = default;
  // The text kept, or none when nothing is; why it could not be read.
  virtual Expected<std::optional<std::string>, std::string> Read(Kept what) = 0;
  // Rereads the text and keeps what `change` makes of it, under a lock
  // that another copy of the game waits for: two games changing the same
  // text each keep the other's change, and a player's edit made meanwhile
  // stays. A reader sees the old text or the new, never a part of either.
  // A text that cannot be read is left as it is.
  virtual Expected<void, std::string> Change(Kept what, const KeptChange& change) = 0;
  // Moves a text that cannot be read aside for the player to look at
  // (records.broken, or records.broken.2 when that is taken: one set aside
  // before is never written over), leaving none; where it went.
  virtual Expected<std::string, std::string> SetAside(Kept what) = 0;
  // Where the text lives, for messages.
  virtual std::string Where(Kept what) const = 0;

  // Replaces the text whole. The text is copied into the change: a writer
  // that keeps changes for later (KeptTextLater) runs it after the caller's
  // string is gone.
  Expected<void, std::string> Write(Kept what, const std::string& text) {
    return Change(what, [text](const std::optional<std::string>&) { return std::optional<std::string>(text); });
  }
};

// The text kept, or none: nothing is kept, or it could not be read, which
// is said on stderr with what the game does `without` it.
std::optional<std::string> ReadOrSay(KeptText& kept, Kept what, const char* without);

// Texts held in memory: the tests', and a run that keeps nothing
// (--no-config) reads none and loses what it writes at its end.
class MemoryKeptText final : public KeptText {
 public:
  Expected<std::optional<std::string>, std::string> Read(Kept what) override;
  Expected<void, std::string> Change(Kept what, const KeptChange& change) override;
  Expected<std::string, std::string> SetAside(Kept what) override;
  std::string Where(Kept what) const override;

  const std::map<Kept, std::string>& Texts() const { return texts_; }
  std::map<Kept, std::string>& Texts() { return texts_; }
  // Each text set aside, by where it went.
  const std::map<std::string, std::string>& Aside() const { return aside_; }
  int Writes() const { return writes_; }

 private:
  std::map<Kept, std::string> texts_;
  std::map<std::string, std::string> aside_;
  int writes_ = 0;
};

// Files in the player's folders, found by the XDG rules: $XDG_CONFIG_HOME
// (~/.config) for the settings, $XDG_STATE_HOME (~/.local/state) for the
// records, each in a folder mazecaster/ made when first written.
//
// Each is the file as the player set it up: a symbolic link is written
// through (the file it names replaced in its own folder, so a dotfiles
// link stays a link), the file's mode is kept, and a file nobody may write
// is left alone. Only a plain file of at most kMostKeptBytes is read,
// never a device or a FIFO, and opening one never waits.
class KeptFiles final : public KeptText {
 public:
  // `keep_settings` false: the settings file is neither read nor written
  // (--no-config); the records still are.
  explicit KeptFiles(bool keep_settings = true);

  Expected<std::optional<std::string>, std::string> Read(Kept what) override;
  Expected<void, std::string> Change(Kept what, const KeptChange& change) override;
  Expected<std::string, std::string> SetAside(Kept what) override;
  std::string Where(Kept what) const override;

 private:
  // "" when there is no home to keep it in.
  std::string Path(Kept what) const;

  bool keep_settings_;
};

// The text of a plain file of at most `most` bytes, or none when there is
// no file; why it is not read otherwise (a FIFO, a device, a folder, a
// larger file, one that grows past `most` while being read). Opening it
// never waits, whatever it is.
Expected<std::optional<std::string>, std::string> ReadPlainFile(const std::string& path, std::size_t most);

// Writes `text` to `path` so that a crash or a full disk leaves the old
// file or the new one: a temporary beside it with the file's `mode`,
// flushed to the disk, renamed over it. The folder is made when missing.
Expected<void, std::string> WriteFileAtomically(const std::string& path, const std::string& text,
                                                unsigned mode = 0600);

}  // namespace mc
