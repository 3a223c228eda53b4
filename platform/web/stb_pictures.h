#pragma once
// Picture files decoded by stb_image, a small decoder that compiles for any
// target: how the browser reads the levels, the wall textures and the
// built-in pictures, where there is no SDL_image.

#include <cstdint>
#include <span>
#include <string>

#include "platform/expected.h"
#include "platform/picture.h"

namespace mc {

// A BMP file's bytes as a picture, or why not. The header is judged by
// CheckBmpHeader before anything is decoded, and palette pictures whose
// pixels name colours past their palette are refused, as on the desktop.
// Run-length compressed pictures are not read.
Expected<Picture, std::string> DecodeBmpFile(std::span<const std::uint8_t> bytes);

// A built-in picture (BMP or JPEG).
Expected<Picture, std::string> DecodeBuiltinImage(std::span<const std::uint8_t> bytes);

}  // namespace mc
