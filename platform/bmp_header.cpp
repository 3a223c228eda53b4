#include "platform/bmp_header.h"

#include <cstdlib>

#include "platform/picture.h"

namespace mc {

namespace {

std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

constexpr std::uint32_t kCoreHeader = 12;  // the old OS/2 header with 16-bit sizes
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;

}  // namespace

Expected<BmpShape, std::string> CheckBmpHeader(std::span<const std::uint8_t> head,
                                               std::uint64_t file_size) {
  if (head.size() < 2 || head[0] != 'B' || head[1] != 'M')
    return Fail(std::string("not a BMP picture"));
  if (head.size() < 14 + 4 || file_size < 14 + 4) return Fail(std::string("the file is truncated"));
  const std::uint32_t pixel_offset = U32(head, 10);
  const std::uint32_t info_size = U32(head, 14);
  if (info_size != kCoreHeader && info_size < 40) return Fail(std::string("unknown BMP header"));
  if (head.size() < 14 + std::min<std::size_t>(info_size, 40)) return Fail(std::string("the file is truncated"));

  BmpShape shape;
  std::uint32_t compression = kUncompressed;
  if (info_size == kCoreHeader) {
    shape.width = static_cast<int>(U16(head, 18));
    shape.height = static_cast<int>(U16(head, 20));
    shape.bits_per_pixel = static_cast<int>(U16(head, 24));
  } else {
    const auto width = static_cast<std::int32_t>(U32(head, 18));
    const auto height = static_cast<std::int32_t>(U32(head, 22));
    shape.width = width;
    // A negative height marks a top-down file; INT32_MIN has no positive twin.
    shape.height = height == INT32_MIN ? INT32_MAX : std::abs(height);
    shape.bits_per_pixel = static_cast<int>(U16(head, 28));
    compression = U32(head, 30);
  }

  if (shape.width <= 0 || shape.height <= 0) return Fail(std::string("the picture has no pixels"));
  if (shape.width > kMaxPictureSide || shape.height > kMaxPictureSide)
    return Fail("the picture is " + std::to_string(shape.width) + " x " + std::to_string(shape.height) +
                " pixels, larger than " + std::to_string(kMaxPictureSide) + " on a side");
  switch (shape.bits_per_pixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return Fail("unsupported colour depth of " + std::to_string(shape.bits_per_pixel) + " bits");
  }

  // Uncompressed rows are padded to 4 bytes; the file must hold all of them.
  if (compression == kUncompressed || compression == kBitFields) {
    const std::uint64_t row_bytes = (std::uint64_t(shape.width) * std::uint64_t(shape.bits_per_pixel) + 31) / 32 * 4;
    const std::uint64_t needed = std::uint64_t{pixel_offset} + row_bytes * std::uint64_t(shape.height);
    if (file_size < needed) return Fail(std::string("the file is truncated"));
  }
  return shape;
}

}  // namespace mc
