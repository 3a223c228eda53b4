#include "tools/gen/write_all.h"

#include <cstdio>

#include "tools/gen/builtin.h"
#include "tools/gen/files.h"
#include "tools/gen/levels.h"
#include "tools/gen/sounds.h"
#include "tools/gen/textures.h"
#include "tools/gen/title.h"

namespace mc::gen {

std::vector<WrittenFile> WriteAll(const std::string& root_in, std::vector<std::string>* log) {
  std::string root = root_in;
  if (!root.empty() && root.back() != '/') root += '/';
  std::vector<WrittenFile> files;
  auto bmp = [&](const std::string& relative, const Picture& picture) {
    files.push_back({relative, SaveBmp24(root + relative, picture)});
  };
  // A picture that could not be made is a file that was not written.
  auto not_made = [&](const std::string& relative, const std::string& why) {
    files.push_back({relative, Fail(relative + ": " + why)});
  };

  for (int level = 1; level <= kLevels; ++level) {
    const std::string relative = "assets/Levels/" + std::to_string(level) + ".bmp";
    LevelStats stats;
    const auto picture = MakeLevel(level, &stats);
    if (!picture) {
      not_made(relative, picture.error());
      continue;
    }
    if (log) {
      char line[160];
      std::snprintf(line, sizeof line, "level %2d: %3d x %3d cells, %3d junctions from start to exit, %3d dead ends",
                    level, stats.side, stats.side, stats.route_nodes, stats.dead_ends);
      log->push_back(line);
    }
    bmp(relative, *picture);
  }
  for (int n = 1; n <= 8; ++n) {
    bmp("assets/Real/" + std::to_string(n) + ".bmp", MakeTexture(TextureSet::kReal, n));
    bmp("assets/Wierd/" + std::to_string(n) + ".bmp", MakeTexture(TextureSet::kWierd, n));
  }
  bmp("ui/builtin/view_background.bmp", ViewBackground());
  const IconImage icon = Icon();
  files.push_back({"ui/builtin/icon.bmp", SaveIconBmp(root + "ui/builtin/icon.bmp", icon)});
  files.push_back({"assets/mazecaster.png", SaveIconPng(root + "assets/mazecaster.png", icon)});
  const std::string title = "ui/builtin/title.jpg";
  if (const auto picture = TitlePicture())
    files.push_back({title, SaveJpeg(root + title, *picture, kTitleJpegQuality)});
  else
    not_made(title, picture.error());
  for (const SoundEffect effect : kSoundEffects) {
    const std::string relative = "ui/builtin/" + SoundFileName(effect);
    files.push_back({relative, SaveWav(root + relative, SynthesiseSound(effect))});
  }
  return files;
}

}  // namespace mc::gen
