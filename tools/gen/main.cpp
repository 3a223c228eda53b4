// assetgen [ROOT]: writes every generated data file of the game under ROOT
// (default: the current folder, which should be the source tree's top):
//   assets/Levels/1.bmp .. 10.bmp, assets/Real/1.bmp .. 8.bmp,
//   assets/Wierd/1.bmp .. 8.bmp, assets/mazecaster.png (the desktop icon),
//   assets/icons/ (the icon theme's sizes), platform/web/site/icon-192.png
//   and icon-512.png (the installed web app's),
//   ui/builtin/title.jpg, ui/builtin/icon.bmp, ui/builtin/view_background.bmp,
//   ui/builtin/footstep.wav, bump.wav, turn.wav, chime.wav and click.wav.
// Everything comes from fixed seeds: a second run writes the same bytes.

#include <cstdio>
#include <string>

#include "tools/gen/write_all.h"

int main(int argc, char** argv) {
  const std::string root = argc > 1 ? argv[1] : ".";
  if (root == "--help" || root == "-h" || argc > 2) {
    std::fprintf(stderr, "usage: assetgen [ROOT]\nWrites the levels, wall textures, built-in pictures and sounds under ROOT.\n");
    return 2;
  }
  std::vector<std::string> log;
  const auto files = mc::gen::WriteAll(root, &log);
  for (const auto& line : log) std::printf("%s\n", line.c_str());
  int failures = 0;
  for (const auto& f : files) {
    if (f.written) continue;
    std::fprintf(stderr, "assetgen: %s\n", f.written.error().c_str());
    ++failures;
  }
  std::printf("%zu files written under %s\n", files.size() - static_cast<std::size_t>(failures), root.c_str());
  return failures ? 1 : 0;
}
