#pragma once
// Where the game's files are: its own folder, and the player's.

#include <string>

namespace mc {

class AppFolder {
 public:
  virtual ~AppFolder() = default;
  // The folder holding the game, without a trailing separator.
  virtual std::string AppPath() const = 0;
  // The user's own folder for the game's files (made when missing), for
  // what cannot be written beside an installed game; empty when there is none.
  virtual std::string UserDataPath() const = 0;
};

}  // namespace mc
