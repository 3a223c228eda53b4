/*
 * Makes a private folder for each test under the system's temporary directory and removes it with
 * all its contents afterwards. It also writes raw files there and builds the bytes of one-colour
 * 24-bit BMP files, every field stored little-endian.
 */
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

namespace mc::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mazecaster-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place inside the string's own buffer. On failure the test is
  // marked failed, but path_ still takes the unreplaced pattern.
  const char* made = mkdtemp(pattern.data());
  if (!made) ADD_FAILURE() << "cannot make a temporary folder";
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form keeps removal from throwing inside the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  const std::string path = File(name);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

namespace {
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}
}  // namespace

std::vector<std::uint8_t> SolidBmp(int width, int height, std::uint32_t colorref) {
  // Rows are padded to 4 bytes; for example, a width of 5 gives 15 bytes of pixels, rounded up to
  // 18.
  const std::size_t row = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  const std::size_t data = row * static_cast<std::size_t>(height);
  // Bytes 0 to 53 hold the 14-byte file header and the 40-byte info header. The zero fill leaves
  // compression at none and the row padding at zero.
  std::vector<std::uint8_t> b(54 + data, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<std::uint32_t>(b.size()));
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<std::uint32_t>(width));
  // A positive height makes the rows run from the bottom up.
  Put32(b, 22, static_cast<std::uint32_t>(height));
  Put16(b, 26, 1);
  Put16(b, 28, 24);
  Put32(b, 34, static_cast<std::uint32_t>(data));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &b[54 + static_cast<std::size_t>(y) * row + static_cast<std::size_t>(x) * 3];
      p[0] = static_cast<std::uint8_t>(colorref >> 16);  // blue
      p[1] = static_cast<std::uint8_t>(colorref >> 8);   // green
      p[2] = static_cast<std::uint8_t>(colorref);        // red
    }
  return b;
}

}  // namespace mc::test
