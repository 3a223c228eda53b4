#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/bmp_writer.h"
#include "platform/sdl/sdl_picture_files.h"
#include "tests/support/temp_dir.h"

namespace mc {
namespace {

std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A browser has no SDL to write the screenshot; the backends that write
// with EncodeBmp must write the very file the desktop game does, so that a
// screenshot can be compared byte for byte across them. Widths cover every
// row padding (0 to 3 bytes).
TEST(BmpWriter, WritesTheFileTheDesktopGameWrites) {
  const int sizes[][2] = {{1, 1}, {2, 3}, {3, 2}, {4, 1}, {5, 4}, {640, 480}};
  test::TempDir dir;
  SdlPictureFiles files;
  for (const auto& [width, height] : sizes) {
    Picture picture(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        picture.At(x, y) = MakePixel(static_cast<unsigned>(x * 37), static_cast<unsigned>(y * 11), static_cast<unsigned>(x ^ y));
    const std::string path = dir.File("shot.bmp");
    ASSERT_TRUE(files.SavePicture(path, picture));
    EXPECT_EQ(EncodeBmp(picture), ReadAll(path)) << width << " x " << height;
  }
}

// What the writer writes reads back as the picture it was given.
TEST(BmpWriter, ReadsBackAsThePicture) {
  test::TempDir dir;
  Picture picture(3, 2);
  picture.At(0, 0) = MakePixel(255, 0, 0);
  picture.At(2, 1) = MakePixel(1, 2, 3);
  const std::vector<std::uint8_t> bytes = EncodeBmp(picture);
  const std::string path = dir.Write("written.bmp", bytes);
  SdlPictureFiles files;
  auto back = files.LoadPicture(path);
  ASSERT_TRUE(back) << back.error().Message();
  EXPECT_EQ(*back, picture);
}

}  // namespace
}  // namespace mc
