#include "tools/gen/write_all.h"

#include <cstdio>

#include "tools/gen/builtin.h"
#include "tools/gen/files.h"
#include "tools/gen/levels.h"
#include "tools/gen/textures.h"
#include "tools/gen/title.h"

namespace mc::gen {

std::vector<WrittenFile> WriteAll(const std::string& root_in, std::vector<std::string>* log) {
  std::string root = root_in;
  if (!root.empty() && root.back() != '/') root += '/';
  std::vector<WrittenFile> files;
  auto note = [&](const std::string& relative, const std::string& error) { files.push_back({relative, error}); };

  for (int level = 1; level <= kLevels; ++level) {
    LevelStats stats;
    const Picture picture = MakeLevel(level, &stats);
    if (log) {
      char line[160];
      std::snprintf(line, sizeof line, "level %2d: %3d x %3d cells, %3d junctions from start to exit, %3d dead ends",
                    level, stats.side, stats.side, stats.route_nodes, stats.dead_ends);
      log->push_back(line);
    }
    const std::string rel = "assets/Levels/" + std::to_string(level) + ".bmp";
    note(rel, SaveBmp24(root + rel, picture));
  }
  for (int n = 1; n <= 8; ++n) {
    const std::string real = "assets/Real/" + std::to_string(n) + ".bmp";
    note(real, SaveBmp24(root + real, MakeTexture(TextureSet::kReal, n)));
    const std::string wierd = "assets/Wierd/" + std::to_string(n) + ".bmp";
    note(wierd, SaveBmp24(root + wierd, MakeTexture(TextureSet::kWierd, n)));
  }
  note("ui/builtin/view_background.bmp", SaveBmp24(root + "ui/builtin/view_background.bmp", ViewBackground()));
  const IconImage icon = Icon();
  note("ui/builtin/icon.bmp", SaveIconBmp(root + "ui/builtin/icon.bmp", icon));
  note("assets/mazecaster.png", SaveIconPng(root + "assets/mazecaster.png", icon));
  note("ui/builtin/title.jpg", SaveJpeg(root + "ui/builtin/title.jpg", TitlePicture(), kTitleJpegQuality));
  return files;
}

}  // namespace mc::gen
