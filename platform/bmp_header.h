#pragma once
// A look at a BMP file's headers before any decoder sees it, so that a file
// that claims an absurd size or stops short of its pixels is turned away
// with a reason and no pixel memory is spent on it. Compressed files are
// held to the same size limits as plain ones: a few bytes of RLE can claim
// a picture of gigabytes.

#include <cstdint>
#include <span>
#include <string>

#include "platform/expected.h"

namespace mc {

// How the pixel data is stored, as the header's compression field says.
enum class BmpCompression : std::uint32_t {
  kNone = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitFields = 3,
};

struct BmpShape {
  int width = 0;
  int height = 0;  // rows, whichever way up the file stores them
  bool top_down = false;
  int bits_per_pixel = 0;
  BmpCompression compression = BmpCompression::kNone;
};

// The bytes needed to judge any BMP header.
inline constexpr std::size_t kBmpHeaderBytes = 14 + 124;

// `head` is the start of the file (up to kBmpHeaderBytes), `file_size` the
// whole file's length in bytes. A file that passes decodes to at most
// kMaxPicturePixels pixels, none of whose sides is over kMaxPictureSide.
Expected<BmpShape, std::string> CheckBmpHeader(std::span<const std::uint8_t> head,
                                               std::uint64_t file_size);

}  // namespace mc
