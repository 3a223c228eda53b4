#pragma once
// Writing the generated pictures through SDL and SDL_image (no codec of our
// own): BMP for levels, textures, the view background and the icon, PNG for
// the desktop icon and the contact sheets, JPEG for the title picture.

#include <string>

#include "platform/picture.h"
#include "tools/gen/builtin.h"

namespace mc::gen {

// Each returns an empty string on success, or why not.
std::string SaveBmp24(const std::string& path, const Picture& picture);
std::string SavePng(const std::string& path, const Picture& picture);
std::string SaveJpeg(const std::string& path, const Picture& picture, int quality);
// 32 x 32, 32 bits a pixel with an alpha channel (SDL's BMP with a
// BITMAPV4 header): palette colours at alpha 255, transparent pixels at 0.
std::string SaveIconBmp(const std::string& path, const IconImage& icon);
std::string SaveIconPng(const std::string& path, const IconImage& icon);

// Reads any picture SDL_image reads (JPEG, PNG, BMP), alpha dropped; an
// empty picture when it cannot.
Picture LoadAnyPicture(const std::string& path);

// The icon as RGB pixels over a given backdrop colour (for the contact sheet).
Picture IconOver(const IconImage& icon, Pixel backdrop);

}  // namespace mc::gen
