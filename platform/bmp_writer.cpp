/*
 * Serializes a picture as an uncompressed 24-bit BMP: a 14-byte file header and a 40-byte info
 * header, then the rows stored bottom-up, each padded to a multiple of 4 bytes. The buffer is
 * zero-filled when it is made, so the unset header fields and the row padding stay zero.
 */
#include "platform/bmp_writer.h"

namespace mc {

namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;

void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Picture& picture) {
  const auto width = static_cast<std::size_t>(picture.width);
  const auto height = static_cast<std::size_t>(picture.height);
  // Rounds 3 bytes a pixel up to a multiple of 4; a width of 5 gives 15 bytes, padded to 16.
  const std::size_t row_bytes = (width * 3 + 3) / 4 * 4;
  const std::size_t image_bytes = row_bytes * height;
  const std::size_t offset = kFileHeader + kInfoHeader;
  std::vector<std::uint8_t> out(offset + image_bytes, 0);

  out[0] = 'B';
  out[1] = 'M';
  // The whole file's length, headers included.
  Put32(out, 2, static_cast<std::uint32_t>(out.size()));
  Put32(out, 10, static_cast<std::uint32_t>(offset));
  Put32(out, 14, static_cast<std::uint32_t>(kInfoHeader));
  Put32(out, 18, static_cast<std::uint32_t>(picture.width));
  // A positive height marks the stored rows as bottom-up, which matches the row placement below.
  Put32(out, 22, static_cast<std::uint32_t>(picture.height));
  Put16(out, 26, 1);   // planes
  Put16(out, 28, 24);  // bits a pixel
  Put32(out, 34, static_cast<std::uint32_t>(image_bytes));

  for (std::size_t y = 0; y < height; ++y) {
    // The bottom row first.
    std::uint8_t* row = out.data() + offset + (height - 1 - y) * row_bytes;
    for (std::size_t x = 0; x < width; ++x) {
      const Pixel p = picture.pixels[y * width + x];
      row[3 * x] = static_cast<std::uint8_t>(p);            // blue
      row[3 * x + 1] = static_cast<std::uint8_t>(p >> 8);   // green
      row[3 * x + 2] = static_cast<std::uint8_t>(p >> 16);  // red
    }
  }
  return out;
}

}  // namespace mc
