// viewcrc LEVEL TEXTURE_FOLDER X Y ANGLE: the CRC-32 of the view the game
// draws on that level from (X, Y) facing ANGLE (table units) with the wall
// pictures TEXTURE_FOLDER/1.bmp to 8.bmp, as the demos count it (each
// pixel's red, green and blue, row by row). The browser editor's live view
// is checked against it.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_picture_files.h"
#include "tools/gen/view.h"
#include "ui/demo/demo_session.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: viewcrc LEVEL TEXTURE_FOLDER X Y ANGLE\n");
    return 2;
  }
  mc::SdlPictureFiles files;
  auto level = files.LoadPicture(argv[1]);
  if (!level) {
    std::fprintf(stderr, "viewcrc: %s\n", level.error().Message().c_str());
    return 1;
  }
  std::array<mc::Picture, 8> textures;
  for (int n = 1; n <= 8; ++n) {
    auto texture = files.LoadPicture(std::string(argv[2]) + "/" + std::to_string(n) + ".bmp");
    if (!texture) {
      std::fprintf(stderr, "viewcrc: %s\n", texture.error().Message().c_str());
      return 1;
    }
    textures[static_cast<std::size_t>(n - 1)] = std::move(*texture);
  }
  const mc::gen::Pose pose{std::atof(argv[3]), std::atof(argv[4]), std::atoi(argv[5])};
  const auto view = mc::gen::RenderView(*level, textures, &pose);
  if (!view) {
    std::fprintf(stderr, "viewcrc: %s\n", view.error().c_str());
    return 1;
  }
  std::printf("%08x\n", mc::demo::PictureCrc(*view));
  return 0;
}
