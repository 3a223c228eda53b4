#pragma once
// The little the game keeps between runs for the player: the settings they
// chose and their records. On the desktop these are files in the player's
// XDG folders, in the browser the page's local storage, in tests memory.

#include <map>
#include <optional>
#include <string>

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

class KeptText {
 public:
  virtual ~KeptText() = default;
  // The text kept, or none when nothing is; why it could not be read.
  virtual Expected<std::optional<std::string>, std::string> Read(Kept what) = 0;
  // Replaces the text whole: a reader sees the old text or the new, never
  // a part of either.
  virtual Expected<void, std::string> Write(Kept what, const std::string& text) = 0;
  // Moves a text that cannot be read aside for the player to look at
  // (records.broken), leaving none; where it went.
  virtual Expected<std::string, std::string> SetAside(Kept what) = 0;
  // Where the text lives, for messages.
  virtual std::string Where(Kept what) const = 0;
};

// The text kept, or none: nothing is kept, or it could not be read, which
// is said on stderr with what the game does `without` it.
std::optional<std::string> ReadOrSay(KeptText& kept, Kept what, const char* without);

// Texts held in memory: the tests', and a run that keeps nothing
// (--no-config) reads none and loses what it writes at its end.
class MemoryKeptText final : public KeptText {
 public:
  Expected<std::optional<std::string>, std::string> Read(Kept what) override;
  Expected<void, std::string> Write(Kept what, const std::string& text) override;
  Expected<std::string, std::string> SetAside(Kept what) override;
  std::string Where(Kept what) const override;

  const std::map<Kept, std::string>& Texts() const { return texts_; }
  std::map<Kept, std::string>& Texts() { return texts_; }
  int Writes() const { return writes_; }

 private:
  std::map<Kept, std::string> texts_;
  std::map<Kept, std::string> aside_;
  int writes_ = 0;
};

// Files in the player's folders, found by the XDG rules: $XDG_CONFIG_HOME
// (~/.config) for the settings, $XDG_STATE_HOME (~/.local/state) for the
// records, each in a folder mazecaster/ made when first written.
class KeptFiles final : public KeptText {
 public:
  // `keep_settings` false: the settings file is neither read nor written
  // (--no-config); the records still are.
  explicit KeptFiles(bool keep_settings = true);

  Expected<std::optional<std::string>, std::string> Read(Kept what) override;
  Expected<void, std::string> Write(Kept what, const std::string& text) override;
  Expected<std::string, std::string> SetAside(Kept what) override;
  std::string Where(Kept what) const override { return Path(what); }

 private:
  // "" when there is no home to keep it in.
  std::string Path(Kept what) const;

  bool keep_settings_;
};

// Writes `text` to `path` so that a crash or a full disk leaves the old
// file or the new one: a temporary beside it, flushed to the disk, renamed
// over it. The folder is made when missing.
Expected<void, std::string> WriteFileAtomically(const std::string& path, const std::string& text);

}  // namespace mc
