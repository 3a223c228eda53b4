/*
 * Makes every data file and writes it under a root folder, recording one WrittenFile for each in
 * the order made: levels, both texture sets, the view background, icons, the screenshot, the title
 * picture and the sounds. A file that cannot be made or written gets an error entry and the rest
 * carry on, so the caller sees every outcome rather than only the first failure.
 */
#include "tools/gen/write_all.h"

#include <array>
#include <cstdio>

#include "tools/gen/builtin.h"
#include "tools/gen/files.h"
#include "tools/gen/levels.h"
#include "tools/gen/sounds.h"
#include "tools/gen/textures.h"
#include "tools/gen/title.h"
#include "tools/gen/view.h"

namespace mc::gen {

namespace {

// Level 3's first view, from the level's own start with the realistic textures, doubled so that
// each view pixel fills a 2 x 2 block.
Expected<Picture, std::string> Screenshot() {
  const auto level = MakeLevel(3);
  if (!level) return Fail("level 3: " + level.error());
  std::array<Picture, 8> textures;
  for (int n = 1; n <= 8; ++n) textures[static_cast<std::size_t>(n - 1)] = MakeTexture(TextureSet::kReal, n);
  const auto view = RenderView(*level, textures);
  if (!view) return Fail("level 3's first view: " + view.error());
  Picture doubled(2 * view->width, 2 * view->height);
  for (int y = 0; y < doubled.height; ++y)
    for (int x = 0; x < doubled.width; ++x) doubled.At(x, y) = view->At(x / 2, y / 2);
  return doubled;
}

}  // namespace

std::vector<WrittenFile> WriteAll(const std::string& root_in, std::vector<std::string>* log) {
  std::string root = root_in;
  // A trailing slash is added so relative paths append directly; an empty root stays empty, so
  // paths stay relative to the working directory.
  if (!root.empty() && root.back() != '/') root += '/';
  std::vector<WrittenFile> files;
  // Records whatever SaveBmp24 returns, success or its reason, under the relative path rather than
  // the full one.
  auto bmp = [&](const std::string& relative, const Picture& picture) {
    files.push_back({relative, SaveBmp24(root + relative, picture)});
  };
  // A picture that could not be made is a file that was not written.
  auto not_made = [&](const std::string& relative, const std::string& why) {
    // The reason starts with the relative path, so the message names the file.
    files.push_back({relative, Fail(relative + ": " + why)});
  };

  for (int level = 1; level <= kLevels; ++level) {
    const std::string relative = "assets/Levels/" + std::to_string(level) + ".bmp";
    LevelStats stats;
    const auto picture = MakeLevel(level, &stats);
    // A level that cannot be made gets an error entry and no log line, and the loop goes on to the
    // next level.
    if (!picture) {
      not_made(relative, picture.error());
      continue;
    }
    if (log) {
      // Fixed text plus five numbers fit in 160 bytes; snprintf truncates rather than writing past
      // the buffer if a number is wider than its field.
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
  for (const int size : kDesktopIconSizes) {
    const std::string relative = DesktopIconPath(size);
    files.push_back({relative, SaveDesktopIconPng(root + relative, DesktopIcon(size))});
  }
  for (const int size : kWebIconSizes) {
    const std::string relative = WebIconPath(size);
    files.push_back({relative, SaveDesktopIconPng(root + relative, DesktopIcon(size))});
  }
  // The picture software centres show: level 3's first view with the real
  // textures, doubled as the game presents it.
  const std::string screenshot = "doc/screenshot.png";
  if (const auto shot = Screenshot())
    files.push_back({screenshot, SavePng(root + screenshot, *shot)});
  else
    not_made(screenshot, shot.error());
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
