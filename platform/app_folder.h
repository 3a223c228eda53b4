#pragma once
// Where the game's files are: its own folder, and the player's.

#include <string>

namespace mc {

class AppFolder {
 public:
  virtual ~AppFolder() = default;
  // The folder holding the game's data (Levels/, Real/, Wierd/), without a
  // trailing separator.
  virtual std::string AppPath() const = 0;
  // The user's own folder for the game's files (made when missing), for
  // what cannot be written beside an installed game; empty when there is none.
  virtual std::string UserDataPath() const = 0;
  // True when AppPath() is an installed copy's data folder, which belongs
  // to the system: the player's files then go to UserDataPath() even where
  // AppPath() could be written (as root). False for a portable copy or the
  // build tree, whose folder is the player's own.
  virtual bool Installed() const = 0;
  // The folder the levels are read from: Levels/ in the data folder, unless
  // the player points the game at one of their own.
  virtual std::string LevelsPath() const { return AppPath() + "/Levels"; }
};

// A folder's path without trailing separators ("/" stays "/").
std::string WithoutTrailingSeparator(std::string path);

// The game's data folder for a binary in `binary_folder`.
struct DataFolder {
  std::string path;
  bool installed = false;
};

// Beside the binary when the data is there (the build tree, a portable
// copy); else the install prefix's data folder, `data_from_binary` relative
// to the binary's folder, so an installed tree can be moved whole. When
// neither holds the data, beside the binary, where the game then names the
// files it misses.
DataFolder FindDataFolder(const std::string& binary_folder, const std::string& data_from_binary);

// The player's XDG base folders, each with the game's own folder in it.
enum class XdgBase {
  kConfig,  // $XDG_CONFIG_HOME, or ~/.config: the settings
  kState,   // $XDG_STATE_HOME, or ~/.local/state: the records
  kData,    // $XDG_DATA_HOME, or ~/.local/share: screenshots of an installed game
};
// $XDG_..._HOME/mazecaster: the variable only when it holds an absolute
// path (the XDG rules say an empty or relative one is ignored), else the
// fallback under $HOME; "" when HOME is not an absolute path either. Every
// folder of the player's that the game uses comes from here.
std::string PlayerFolder(XdgBase base);

}  // namespace mc
