#pragma once
// A look at a BMP file's headers before any decoder sees it, so that a file
// that claims an absurd size or stops short of its pixels is turned away
// with a reason and no pixel memory is spent on it.

#include <cstdint>
#include <span>
#include <string>

#include "platform/expected.h"

namespace mc {

struct BmpShape {
  int width = 0;
  int height = 0;  // rows, whichever way up the file stores them
  int bits_per_pixel = 0;
};

// The bytes needed to judge any BMP header.
inline constexpr std::size_t kBmpHeaderBytes = 14 + 124;

// `head` is the start of the file (up to kBmpHeaderBytes), `file_size` the
// whole file's length in bytes.
Expected<BmpShape, std::string> CheckBmpHeader(std::span<const std::uint8_t> head,
                                               std::uint64_t file_size);

}  // namespace mc
