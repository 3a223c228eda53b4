#include "platform/bmp_header.h"

#include <algorithm>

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
constexpr std::uint32_t kInfoHeader = 40;

std::string Sides(std::int64_t columns, std::int64_t rows) {
  return "the header asks for " + std::to_string(columns) + " columns and " + std::to_string(rows) + " rows";
}

std::string CompressionName(std::uint32_t compression) {
  switch (compression) {
    case 4: return "JPEG";
    case 5: return "PNG";
    case 6: return "alpha bit fields";
    default: return "number " + std::to_string(compression);
  }
}

}  // namespace

Expected<BmpShape, std::string> CheckBmpHeader(std::span<const std::uint8_t> head,
                                               std::uint64_t file_size) {
  if (head.size() < 2 || head[0] != 'B' || head[1] != 'M')
    return Fail(std::string("not a BMP picture"));
  if (head.size() < 14 + 4 || file_size < 14 + 4) return Fail(std::string("the file is truncated"));
  const std::uint32_t pixel_offset = U32(head, 10);
  const std::uint32_t info_size = U32(head, 14);
  if (info_size != kCoreHeader && info_size < kInfoHeader) return Fail(std::string("unknown BMP header"));
  if (head.size() < 14 + std::min<std::size_t>(info_size, kInfoHeader)) return Fail(std::string("the file is truncated"));
  // Pixels that start inside the headers would be the headers' own bytes
  // read as colours.
  if (std::uint64_t{pixel_offset} < 14 + std::uint64_t{info_size})
    return Fail("the pixels start at byte " + std::to_string(pixel_offset) + ", inside the headers, which end at byte " +
                std::to_string(14 + std::uint64_t{info_size}));

  // Sizes as the header gives them, for the reasons below: a player who
  // opens the file in a hex editor finds the same numbers.
  std::int64_t columns = 0;
  std::int64_t rows = 0;
  std::uint32_t compression = 0;
  BmpShape shape;
  if (info_size == kCoreHeader) {
    columns = U16(head, 18);
    rows = U16(head, 20);
    shape.bits_per_pixel = static_cast<int>(U16(head, 24));
  } else {
    columns = static_cast<std::int32_t>(U32(head, 18));
    rows = static_cast<std::int32_t>(U32(head, 22));
    shape.bits_per_pixel = static_cast<int>(U16(head, 28));
    compression = U32(head, 30);
  }
  // A negative height marks a top-down file. Worked out in 64 bits, where
  // -2147483648 rows has a magnitude too.
  const std::int64_t height = rows < 0 ? -rows : rows;

  if (columns <= 0 || height == 0) return Fail("the picture has no pixels: " + Sides(columns, rows));
  if (columns > kMaxPictureSide || height > kMaxPictureSide)
    return Fail(Sides(columns, rows) + ", larger than " + std::to_string(kMaxPictureSide) + " on a side");
  if (columns * height > kMaxPicturePixels)
    return Fail(Sides(columns, rows) + ", " + std::to_string(columns * height) + " pixels, more than " +
                std::to_string(kMaxPicturePixels) + " in all");
  shape.width = static_cast<int>(columns);
  shape.height = static_cast<int>(height);
  shape.top_down = rows < 0;

  switch (shape.bits_per_pixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return Fail("unsupported colour depth of " + std::to_string(shape.bits_per_pixel) + " bits");
  }
  // Each compression belongs to certain depths; a decoder handed another
  // pairing reads the bytes as something they are not.
  const auto depth_for = [&](const char* name, std::initializer_list<int> depths) -> Expected<void, std::string> {
    if (std::find(depths.begin(), depths.end(), shape.bits_per_pixel) != depths.end()) return {};
    return Fail(std::string(name) + " compression with " + std::to_string(shape.bits_per_pixel) +
                " bits a pixel, which it cannot hold");
  };
  Expected<void, std::string> paired;
  switch (compression) {
    case 0: shape.compression = BmpCompression::kNone; break;
    case 1: shape.compression = BmpCompression::kRle8; paired = depth_for("RLE8", {8}); break;
    case 2: shape.compression = BmpCompression::kRle4; paired = depth_for("RLE4", {4}); break;
    case 3: shape.compression = BmpCompression::kBitFields; paired = depth_for("bit-field", {16, 32}); break;
    default: return Fail("compressed as " + CompressionName(compression) + ", which the game does not read");
  }
  if (!paired) return Fail(paired.error());

  // Uncompressed rows are padded to 4 bytes; the file must hold all of them.
  // Compressed data has no least size, but it must start inside the file.
  std::uint64_t needed = pixel_offset;
  if (shape.compression == BmpCompression::kNone || shape.compression == BmpCompression::kBitFields) {
    const std::uint64_t row_bytes = (std::uint64_t(shape.width) * std::uint64_t(shape.bits_per_pixel) + 31) / 32 * 4;
    needed += row_bytes * std::uint64_t(shape.height);
  } else {
    needed += 2;  // at least one code
  }
  if (file_size < needed) return Fail(std::string("the file is truncated"));
  return shape;
}

}  // namespace mc
