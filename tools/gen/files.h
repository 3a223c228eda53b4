#pragma once
// Writing the generated pictures through SDL and SDL_image (no codec of our
// own): BMP for levels, textures, the view background and the icon, PNG for
// the desktop icon and the contact sheets, JPEG for the title picture.

#include <string>

#include "platform/expected.h"
#include "platform/picture.h"
#include "tools/gen/builtin.h"

namespace mc::gen {

// Each is done, or says why not (the path and SDL's reason). Missing
// folders on the way to `path` are made.
Expected<void, std::string> SaveBmp24(const std::string& path, const Picture& picture);
Expected<void, std::string> SavePng(const std::string& path, const Picture& picture);
Expected<void, std::string> SaveJpeg(const std::string& path, const Picture& picture, int quality);
// 32 x 32, 32 bits a pixel with an alpha channel (SDL's BMP with a
// BITMAPV4 header): palette colours at alpha 255, transparent pixels at 0.
Expected<void, std::string> SaveIconBmp(const std::string& path, const IconImage& icon);
Expected<void, std::string> SaveIconPng(const std::string& path, const IconImage& icon);
// A desktop icon, 32 bits a pixel with its alpha.
Expected<void, std::string> SaveDesktopIconPng(const std::string& path, const SmoothIcon& icon);

// Reads any picture SDL_image reads (JPEG, PNG, BMP), alpha dropped.
Expected<Picture, std::string> LoadAnyPicture(const std::string& path);

// The icon as RGB pixels over a given backdrop colour (for the contact sheet).
Picture IconOver(const IconImage& icon, Pixel backdrop);

}  // namespace mc::gen
