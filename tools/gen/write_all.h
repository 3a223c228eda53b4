#pragma once
// Every data file the generator makes, written under a root folder.

#include <string>
#include <vector>

#include "platform/expected.h"

namespace mc::gen {

struct WrittenFile {
  std::string relative;                 // e.g. "assets/Levels/1.bmp"
  Expected<void, std::string> written;  // done, or why the file was not made or not written
};

// Writes the levels, textures, built-in pictures, the desktop icon and the
// sound effects under
// `root`; `log` (when given) receives one line a level made.
std::vector<WrittenFile> WriteAll(const std::string& root, std::vector<std::string>* log = nullptr);

}  // namespace mc::gen
