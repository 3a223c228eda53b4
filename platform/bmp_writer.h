#pragma once
// A picture as the bytes of a BMP file, laid out exactly as the desktop
// game writes its screenshot: the same picture saved on any backend is the
// same file, byte for byte.

#include <cstdint>
#include <vector>

#include "platform/picture.h"

namespace mc {

// 24 bits a pixel, rows bottom-up and padded to 4 bytes, a 40-byte info
// header whose image size counts the padding, no resolution and no palette.
std::vector<std::uint8_t> EncodeBmp(const Picture& picture);

}  // namespace mc
