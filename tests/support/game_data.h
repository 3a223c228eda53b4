#pragma once
// Data files for games on the scripted backends: small levels and plain
// wall pictures, held in memory where the game looks for them.

#include <string>
#include <vector>

#include "core/level.h"
#include "platform/scripted/scripted.h"

namespace mc::test {

// A level drawn as text: '#' wall 1, '1'..'7' walls, '.' floor, 'S' start,
// 'E' exit; every row as wide as the first.
inline Picture LevelPictureOf(const std::vector<std::string>& rows) {
  Picture picture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      ColorRef color = legend::kOpen;
      if (c == '#') color = legend::kWalls[0];
      if (c >= '1' && c <= '7') color = legend::kWalls[c - '1'];
      if (c == 'S') color = legend::kStart;
      if (c == 'E') color = legend::kExit;
      picture.At(x, y) = FromColorRef(color);
    }
  return picture;
}

// The exit two cells ahead of the start: holding Up ends the level in a few
// frames.
inline const std::vector<std::string> kShortLevel = {
    "#####",
    "##E##",
    "#...#",
    "#.S.#",
    "#####",
};

// Wall picture n of a set: one colour per set and number.
inline Pixel WallColor(bool real, int n) { return MakePixel(real ? 200 : 40, static_cast<unsigned>(n * 20), 90); }

// Puts both texture sets and levels 1 to 10 where the game reads them.
inline void InstallGameData(ScriptedPictureFiles& files, const std::string& app) {
  for (int n = 1; n <= 8; ++n) {
    files.Put(app + "/Real/" + std::to_string(n) + ".bmp", Picture(500, 100, WallColor(true, n)));
    files.Put(app + "/Wierd/" + std::to_string(n) + ".bmp", Picture(500, 100, WallColor(false, n)));
  }
  for (int level = 1; level <= 10; ++level)
    files.Put(app + "/Levels/" + std::to_string(level) + ".bmp", LevelPictureOf(kShortLevel));
}

}  // namespace mc::test
