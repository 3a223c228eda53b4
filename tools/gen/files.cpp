/*
 * Writes generated pictures and icons to disk through SDL and SDL_image, and loads pictures back.
 * Each writer first builds an SDL surface in RGB24 or ARGB8888, copying pixels row by row. It then
 * hands the surface to one shared Save step, which makes the parent folder and turns a null
 * surface or a nonzero writer result into an error naming the path. 24-bit BMPs instead go through
 * the game's own SdlPictureFiles writer.
 */
#include "tools/gen/files.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_picture_files.h"

namespace mc::gen {

namespace {

void MakeFolder(const std::string& path) {
  // Folder creation errors are swallowed here. A folder that cannot be made shows up as the
  // write's own failure.
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
}

SdlSurfacePtr RgbSurface(const Picture& picture) {
  SdlSurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 24, SDL_PIXELFORMAT_RGB24));
  if (!s) return s;
  for (int y = 0; y < picture.height; ++y) {
    // Rows are addressed by pitch because SDL may pad each row past 3 x width bytes.
    auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < picture.width; ++x) {
      const Pixel p = picture.At(x, y);
      // A Pixel is 0x00RRGGBB, so the shifts give the red, green and blue bytes in RGB24 order.
      row[3 * x] = static_cast<std::uint8_t>(p >> 16);
      row[3 * x + 1] = static_cast<std::uint8_t>(p >> 8);
      row[3 * x + 2] = static_cast<std::uint8_t>(p);
    }
  }
  return s;
}

SdlSurfacePtr IconSurface(const IconImage& icon) {
  SdlSurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return s;
  for (int y = 0; y < 32; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < 32; ++x) {
      const int i = icon.index[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      // Index -1 becomes 0, which is fully transparent. Any palette entry gets alpha 0xFF, so icon
      // pixels are either clear or opaque.
      row[x] = i < 0 ? 0u : (0xFF000000u | kPalette16[static_cast<std::size_t>(i)]);
    }
  }
  return s;
}

SdlSurfacePtr SmoothIconSurface(const SmoothIcon& icon) {
  SdlSurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, icon.size, icon.size, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return s;
  for (int y = 0; y < icon.size; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < icon.size; ++x)
      row[x] = icon.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(icon.size) + static_cast<std::size_t>(x)];
  }
  return s;
}

// Writes the surface made for `path` with one of SDL's writers (0: done).
template <typename Write>
Expected<void, std::string> Save(const std::string& path, const SdlSurfacePtr& surface, Write&& write) {
  MakeFolder(path);
  // A surface that could not be created is reported the same way as a failed write.
  if (!surface || write(surface.get(), path.c_str()) != 0) return Fail(SdlError(path));
  return {};
}

int WriteBmp(SDL_Surface* s, const char* path) { return SDL_SaveBMP(s, path); }
int WritePng(SDL_Surface* s, const char* path) { return IMG_SavePNG(s, path); }

}  // namespace

Expected<void, std::string> SaveBmp24(const std::string& path, const Picture& picture) {
  MakeFolder(path);
  SdlPictureFiles files;
  if (auto saved = files.SavePicture(path, picture); !saved) return Fail(saved.error().Message());
  return {};
}

Expected<void, std::string> SavePng(const std::string& path, const Picture& picture) {
  return Save(path, RgbSurface(picture), WritePng);
}

Expected<void, std::string> SaveJpeg(const std::string& path, const Picture& picture, int quality) {
  // The lambda captures the quality so that JPEG fits the two-argument writer that Save expects.
  return Save(path, RgbSurface(picture), [quality](SDL_Surface* s, const char* to) { return IMG_SaveJPG(s, to, quality); });
}

Expected<void, std::string> SaveIconBmp(const std::string& path, const IconImage& icon) {
  return Save(path, IconSurface(icon), WriteBmp);
}

Expected<void, std::string> SaveIconPng(const std::string& path, const IconImage& icon) {
  return Save(path, IconSurface(icon), WritePng);
}

Expected<void, std::string> SaveDesktopIconPng(const std::string& path, const SmoothIcon& icon) {
  return Save(path, SmoothIconSurface(icon), WritePng);
}

Expected<Picture, std::string> LoadAnyPicture(const std::string& path) {
  // IMG_Load accepts any format SDL_image can read, not only BMP.
  const SdlSurfacePtr loaded(IMG_Load(path.c_str()));
  if (!loaded) return Fail(SdlError(path));
  auto picture = PictureFromSdlSurface(loaded.get());
  if (!picture) return Fail(SdlError(path + ": cannot be converted"));
  return std::move(*picture);
}

Picture IconOver(const IconImage& icon, Pixel backdrop) {
  // The backdrop fills all 32 x 32 pixels, and transparent icon pixels keep it. Painting index 4,
  // for example, onto a white backdrop gives 0x000080.
  Picture out(32, 32, backdrop);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int i = icon.index[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (i >= 0) out.At(x, y) = kPalette16[static_cast<std::size_t>(i)];
    }
  return out;
}

}  // namespace mc::gen
