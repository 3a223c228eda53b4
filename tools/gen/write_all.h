#pragma once
// Every data file the generator makes, written under a root folder.

#include <string>
#include <vector>

namespace mc::gen {

struct WrittenFile {
  std::string relative;  // e.g. "assets/Levels/1.bmp"
  std::string error;     // empty when written
};

// Writes the levels, textures, built-in pictures and the desktop icon under
// `root`; `log` (when given) receives one line a level.
std::vector<WrittenFile> WriteAll(const std::string& root, std::vector<std::string>* log = nullptr);

}  // namespace mc::gen
