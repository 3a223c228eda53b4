#include "platform/web/stb_pictures.h"

#include <algorithm>
#include <memory>

#include "platform/bmp_header.h"
#include "platform/web/stb_libraries.h"

namespace mc {

namespace {

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

struct StbFree {
  void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

// stb_image sizes a palette by the room between the headers and the pixels
// and leaves the rest of its 256 entries unset: a pixel that names one of
// them would show whatever the memory held. Such a file is refused with
// the reason the desktop gives.
Expected<void, std::string> CheckPaletteIndices(std::span<const std::uint8_t> bytes, const BmpShape& shape) {
  if (shape.bits_per_pixel > 8 || shape.compression != BmpCompression::kNone) return {};
  const std::uint32_t offset = U32(bytes, 10);
  const std::uint32_t info = U32(bytes, 14);
  const std::uint32_t entry = info == 12 ? 3 : 4;
  const std::int64_t count = offset >= 14 + info ? (std::int64_t{offset} - 14 - info) / entry : 0;
  const auto row_bytes = static_cast<std::size_t>((std::int64_t{shape.width} * shape.bits_per_pixel + 31) / 32 * 4);
  const int per_byte = 8 / shape.bits_per_pixel;
  const unsigned mask = (1u << shape.bits_per_pixel) - 1;
  for (int y = 0; y < shape.height; ++y) {
    const std::size_t row = offset + static_cast<std::size_t>(y) * row_bytes;
    for (int x = 0; x < shape.width; ++x) {
      const std::size_t at = row + static_cast<std::size_t>(x / per_byte);
      if (at >= bytes.size()) return {};  // short files are the header check's business
      const int shift = 8 - shape.bits_per_pixel * (x % per_byte + 1);
      const unsigned index = (bytes[at] >> shift) & mask;
      if (index >= count)
        return Fail("a pixel has colour index " + std::to_string(index) + ", out of the palette of " +
                    std::to_string(std::max<std::int64_t>(count, 0)) + " colours");
    }
  }
  return {};
}

Expected<Picture, std::string> Decode(std::span<const std::uint8_t> bytes) {
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<unsigned char, StbFree> rgb(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 3));
  if (!rgb) return Fail(std::string("not a readable picture (") + stbi_failure_reason() + ")");
  Picture picture(width, height);
  const unsigned char* p = rgb.get();
  for (Pixel& pixel : picture.pixels) {
    pixel = MakePixel(p[0], p[1], p[2]);
    p += 3;
  }
  return picture;
}

}  // namespace

Expected<Picture, std::string> DecodeBmpFile(std::span<const std::uint8_t> bytes) {
  const auto shape = CheckBmpHeader(bytes.first(std::min(bytes.size(), kBmpHeaderBytes)), bytes.size());
  if (!shape) return Fail(shape.error());
  if (shape->compression == BmpCompression::kRle8 || shape->compression == BmpCompression::kRle4)
    return Fail(std::string("a run-length compressed BMP picture, which this version of the game does not read"));
  // stb_image widens 16-bit colours and reads OS/2 palettes otherwise than
  // the desktop does: a level's colours must match exactly, so these are
  // refused rather than read differently.
  if (shape->bits_per_pixel == 16)
    return Fail(std::string("a 16-bit BMP picture, which the game in a browser does not read (save it with 24 bits)"));
  if (U32(bytes, 14) == 12)
    return Fail(std::string("an OS/2 BMP picture, which the game in a browser does not read (save it as a Windows BMP)"));
  if (auto indices = CheckPaletteIndices(bytes, *shape); !indices) return Fail(indices.error());
  auto picture = Decode(bytes);
  if (!picture) return picture;
  if (picture->width != shape->width || picture->height != shape->height)
    return Fail("decoded as " + std::to_string(picture->width) + " x " + std::to_string(picture->height) +
                " pixels instead of the header's " + std::to_string(shape->width) + " x " +
                std::to_string(shape->height));
  return picture;
}

Expected<Picture, std::string> DecodeBuiltinImage(std::span<const std::uint8_t> bytes) { return Decode(bytes); }

}  // namespace mc
