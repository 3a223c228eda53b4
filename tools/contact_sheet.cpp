// contactsheet ROOT OUTDIR: renders contact sheets of the data files under
// ROOT (the source tree's top) into OUTDIR as PNG files:
//   textures-real.png, textures-wierd.png  each texture's five bands side by
//       side, then band 0 tiled three cells wide at the view's proportions
//       (a wall face is drawn about 1.36 times as wide as it is tall);
//   views-real.png, views-wierd.png  the first view of each level from its
//       start, drawn by the game's renderer (core/render.h);
//   levels.png  the ten level pictures, enlarged;
//   builtin.png  the title picture, the icon and the view background.

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdl/sdl_picture_files.h"
#include "tools/gen/files.h"
#include "tools/gen/view.h"

namespace {

using mc::Picture;
using mc::Pixel;

void Blit(Picture& dst, const Picture& src, int dx, int dy, int scale = 1) {
  for (int y = 0; y < src.height * scale; ++y)
    for (int x = 0; x < src.width * scale; ++x) {
      const int tx = dx + x, ty = dy + y;
      if (tx < 0 || ty < 0 || tx >= dst.width || ty >= dst.height) continue;
      dst.At(tx, ty) = src.At(x / scale, y / scale);
    }
}

// Band 0 of a texture repeated over three cells, stretched to the width a
// wall face has on screen.
Picture Tiled(const Picture& texture, int height) {
  const int cell_w = height * 136 / 100;
  Picture out(cell_w * 3, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const int tx = (x % cell_w) * 100 / cell_w, ty = y * 100 / height;
      out.At(x, y) = texture.At(tx, ty);
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: contactsheet ROOT OUTDIR\n");
    return 2;
  }
  const std::string root = std::string(argv[1]) + "/";
  const std::string out = std::string(argv[2]) + "/";
  mc::SdlPictureFiles files;
  int failures = 0;
  auto complain = [&](const std::string& why) {
    std::fprintf(stderr, "contactsheet: %s\n", why.c_str());
    ++failures;
  };
  auto load = [&](const std::string& path) {
    auto p = files.LoadPicture(path);
    if (!p) {
      complain(p.error().Message());
      return Picture(1, 1);
    }
    return *p;
  };
  auto save = [&](const std::string& name, const Picture& picture) {
    if (auto saved = mc::gen::SavePng(out + name, picture); !saved)
      complain(saved.error());
    else
      std::printf("%s%s\n", out.c_str(), name.c_str());
  };

  const Pixel gap = 0x303030;
  std::array<Picture, 10> levels;
  for (int n = 1; n <= 10; ++n) levels[static_cast<std::size_t>(n - 1)] = load(root + "assets/Levels/" + std::to_string(n) + ".bmp");

  for (const std::string set : {"Real", "Wierd"}) {
    std::array<Picture, 8> textures;
    for (int n = 1; n <= 8; ++n) textures[static_cast<std::size_t>(n - 1)] = load(root + "assets/" + set + "/" + std::to_string(n) + ".bmp");
    // Bands, and the tiled face beside them.
    const int row_h = 110, tile_h = 100;
    Picture sheet(510 + 408 + 10, 8 * row_h + 10, gap);
    for (int n = 0; n < 8; ++n) {
      Blit(sheet, textures[static_cast<std::size_t>(n)], 10, 10 + n * row_h);
      Blit(sheet, Tiled(textures[static_cast<std::size_t>(n)], tile_h), 520, 10 + n * row_h);
    }
    std::string lower = set == "Real" ? "real" : "wierd";
    save("textures-" + lower + ".png", sheet);

    // First views of the ten levels, two across; a level that does not
    // load leaves its place empty.
    Picture views(2 * 330 + 10, 5 * 250 + 10, gap);
    for (int n = 0; n < 10; ++n) {
      const auto view = mc::gen::RenderView(levels[static_cast<std::size_t>(n)], textures);
      if (!view) {
        complain("level " + std::to_string(n + 1) + ": " + view.error());
        continue;
      }
      Blit(views, *view, 10 + (n % 2) * 330, 10 + (n / 2) * 250);
    }
    save("views-" + lower + ".png", views);
  }

  // The level pictures, each enlarged to about 340 pixels.
  Picture maps(5 * 350 + 10, 2 * 350 + 10, gap);
  for (int n = 0; n < 10; ++n) {
    const Picture& level = levels[static_cast<std::size_t>(n)];
    const int scale = std::max(1, 340 / std::max(1, level.width));
    Blit(maps, level, 10 + (n % 5) * 350, 10 + (n / 5) * 350, scale);
  }
  save("levels.png", maps);

  // Built-in pictures.
  Picture builtin(640 + 20 + 320 + 20, 480 + 20, gap);
  auto load_any = [&](const std::string& path) {
    auto p = mc::gen::LoadAnyPicture(path);
    if (!p) {
      complain(p.error());
      return Picture(1, 1);
    }
    return *p;
  };
  Blit(builtin, load_any(root + "ui/builtin/title.jpg"), 10, 10);
  Blit(builtin, load(root + "ui/builtin/view_background.bmp"), 670, 10);
  Blit(builtin, load_any(root + "ui/builtin/icon.bmp"), 670, 260, 4);
  Blit(builtin, load_any(root + "assets/mazecaster.png"), 820, 260, 1);
  save("builtin.png", builtin);
  return failures ? 1 : 0;
}
