#include "tools/gen/files.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>

#include "platform/sdl/sdl_picture_files.h"

namespace mc::gen {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

void MakeFolder(const std::string& path) {
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
}

SurfacePtr RgbSurface(const Picture& picture) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 24, SDL_PIXELFORMAT_RGB24));
  if (!s) return s;
  for (int y = 0; y < picture.height; ++y) {
    auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < picture.width; ++x) {
      const Pixel p = picture.At(x, y);
      row[3 * x] = static_cast<std::uint8_t>(p >> 16);
      row[3 * x + 1] = static_cast<std::uint8_t>(p >> 8);
      row[3 * x + 2] = static_cast<std::uint8_t>(p);
    }
  }
  return s;
}

SurfacePtr IconSurface(const IconImage& icon) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return s;
  for (int y = 0; y < 32; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < 32; ++x) {
      const int i = icon.index[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      row[x] = i < 0 ? 0u : (0xFF000000u | kPalette16[static_cast<std::size_t>(i)]);
    }
  }
  return s;
}

std::string Why(const std::string& path) { return path + ": " + SDL_GetError(); }

}  // namespace

std::string SaveBmp24(const std::string& path, const Picture& picture) {
  MakeFolder(path);
  SdlPictureFiles files;
  if (auto saved = files.SavePicture(path, picture); !saved) return saved.error().Message();
  return {};
}

std::string SavePng(const std::string& path, const Picture& picture) {
  MakeFolder(path);
  SurfacePtr s = RgbSurface(picture);
  if (!s || IMG_SavePNG(s.get(), path.c_str()) != 0) return Why(path);
  return {};
}

std::string SaveJpeg(const std::string& path, const Picture& picture, int quality) {
  MakeFolder(path);
  SurfacePtr s = RgbSurface(picture);
  if (!s || IMG_SaveJPG(s.get(), path.c_str(), quality) != 0) return Why(path);
  return {};
}

std::string SaveIconBmp(const std::string& path, const IconImage& icon) {
  MakeFolder(path);
  SurfacePtr s = IconSurface(icon);
  if (!s || SDL_SaveBMP(s.get(), path.c_str()) != 0) return Why(path);
  return {};
}

std::string SaveIconPng(const std::string& path, const IconImage& icon) {
  MakeFolder(path);
  SurfacePtr s = IconSurface(icon);
  if (!s || IMG_SavePNG(s.get(), path.c_str()) != 0) return Why(path);
  return {};
}

Picture LoadAnyPicture(const std::string& path) {
  SurfacePtr loaded(IMG_Load(path.c_str()));
  if (!loaded) return {};
  return PictureFromSdlSurface(loaded.get()).value_or(Picture());
}

Picture IconOver(const IconImage& icon, Pixel backdrop) {
  Picture out(32, 32, backdrop);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int i = icon.index[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (i >= 0) out.At(x, y) = kPalette16[static_cast<std::size_t>(i)];
    }
  return out;
}

}  // namespace mc::gen
