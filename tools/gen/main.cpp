// assetgen [ROOT]: writes every generated data file of the game under ROOT
// (default: the current folder, which should be the source tree's top):
//   assets/Levels/1.bmp .. 10.bmp, assets/Real/1.bmp .. 8.bmp,
//   assets/Wierd/1.bmp .. 8.bmp, assets/mazecaster.png (the desktop icon),
//   ui/builtin/title.jpg, ui/builtin/icon.bmp, ui/builtin/view_background.bmp.
// Everything comes from fixed seeds: a second run writes the same bytes.

#include <SDL.h>

#include <cstdio>
#include <string>

#include "tools/gen/builtin.h"
#include "tools/gen/files.h"
#include "tools/gen/levels.h"
#include "tools/gen/textures.h"
#include "tools/gen/title.h"

int main(int argc, char** argv) {
  std::string root = argc > 1 ? argv[1] : ".";
  if (root == "--help" || root == "-h" || argc > 2) {
    std::fprintf(stderr, "usage: assetgen [ROOT]\nWrites the levels, wall textures and built-in pictures under ROOT.\n");
    return 2;
  }
  if (!root.empty() && root.back() != '/') root += '/';
  int failures = 0;
  auto check = [&](const std::string& error) {
    if (!error.empty()) {
      std::fprintf(stderr, "assetgen: %s\n", error.c_str());
      ++failures;
    }
  };
  using namespace mc::gen;
  for (int level = 1; level <= kLevels; ++level) {
    LevelStats stats;
    const mc::Picture picture = MakeLevel(level, &stats);
    std::printf("level %2d: %3d x %3d cells, %3d junctions from start to exit, %3d dead ends (layout %d)\n", level,
                stats.side, stats.side, stats.route_nodes, stats.dead_ends, stats.attempts);
    check(SaveBmp24(root + "assets/Levels/" + std::to_string(level) + ".bmp", picture));
  }
  for (int n = 1; n <= 8; ++n) {
    check(SaveBmp24(root + "assets/Real/" + std::to_string(n) + ".bmp", MakeTexture(TextureSet::kReal, n)));
    check(SaveBmp24(root + "assets/Wierd/" + std::to_string(n) + ".bmp", MakeTexture(TextureSet::kWierd, n)));
  }
  check(SaveBmp24(root + "ui/builtin/view_background.bmp", ViewBackground()));
  const IconImage icon = Icon();
  check(SaveIconBmp(root + "ui/builtin/icon.bmp", icon));
  check(SaveIconPng(root + "assets/mazecaster.png", icon));
  check(SaveJpeg(root + "ui/builtin/title.jpg", TitlePicture(), kTitleJpegQuality));
  return failures ? 1 : 0;
}
