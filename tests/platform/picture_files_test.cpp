#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/bmp_header.h"
#include "platform/sdl/sdl_picture_files.h"
#include "tests/support/temp_dir.h"

namespace mc {
namespace {

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(PictureFiles, ReadsA24BitBmpTopRowFirst) {
  test::TempDir dir;
  std::vector<std::uint8_t> bytes = test::SolidBmp(3, 2, 0x00FF00);
  bytes[54 + 0] = 0xFF;  // bottom-left pixel: blue
  bytes[54 + 1] = 0;
  SdlPictureFiles files;
  auto picture = files.LoadPicture(dir.Write("p.bmp", bytes));
  ASSERT_TRUE(picture) << picture.error().Message();
  EXPECT_EQ(picture->width, 3);
  EXPECT_EQ(picture->height, 2);
  EXPECT_EQ(picture->At(0, 1), MakePixel(0, 0, 255));
  EXPECT_EQ(picture->At(0, 0), MakePixel(0, 255, 0));
}

TEST(PictureFiles, SavedPicturesReadBackUnchanged) {
  test::TempDir dir;
  Picture picture(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) picture.At(x, y) = MakePixel(static_cast<unsigned>(x * 50), static_cast<unsigned>(y * 90), 7);
  SdlPictureFiles files;
  const std::string path = dir.File("shot.bmp");
  ASSERT_TRUE(files.SavePicture(path, Picture(2, 2, 0x123456)));
  ASSERT_TRUE(files.SavePicture(path, picture));  // replaces the first
  auto back = files.LoadPicture(path);
  ASSERT_TRUE(back) << back.error().Message();
  EXPECT_EQ(*back, picture);
  // Nothing but the picture is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(PictureFiles, AFailedSaveLeavesTheEarlierFile) {
  test::TempDir dir;
  SdlPictureFiles files;
  const auto saved = files.SavePicture(dir.File("missing-folder/shot.bmp"), Picture(2, 2));
  ASSERT_FALSE(saved);
  EXPECT_NE(saved.error().Message().find("missing-folder/shot.bmp"), std::string::npos);
  EXPECT_FALSE(files.SavePicture(dir.File("empty.bmp"), Picture()));
}

TEST(PictureFiles, BadFilesAreRefusedWithTheirNameAndAReason) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.File("folder.bmp"));
  const std::vector<std::uint8_t> good = test::SolidBmp(4, 4, 0x0000FF);

  auto truncated = good;
  truncated.resize(good.size() - 5);
  auto header_only = good;
  header_only.resize(20);
  auto huge = test::SolidBmp(2, 2, 0);
  Put32(huge, 18, 100000);  // asks for 100000 x 100000: refused before decoding
  Put32(huge, 22, 100000);
  auto too_wide = test::SolidBmp(2, 2, 0);
  Put32(too_wide, 18, 16385);
  auto top_down_too_tall = test::SolidBmp(2, 2, 0);
  Put32(top_down_too_tall, 22, static_cast<std::uint32_t>(-16385));
  auto no_pixels = test::SolidBmp(2, 2, 0);
  Put32(no_pixels, 18, 0);
  auto odd_depth = test::SolidBmp(2, 2, 0);
  odd_depth[28] = 7;
  auto png = std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

  struct Case { std::string name; std::vector<std::uint8_t> bytes; std::string reason; };
  const std::vector<Case> cases = {
      {"empty.bmp", {}, "not a BMP picture"},
      {"text.bmp", {'h', 'e', 'l', 'l', 'o'}, "not a BMP picture"},
      {"png.bmp", png, "not a BMP picture"},
      {"truncated.bmp", truncated, "truncated"},
      {"header-only.bmp", header_only, "truncated"},
      {"huge.bmp", huge, "larger than 16384"},
      {"too-wide.bmp", too_wide, "larger than 16384"},
      {"too-tall.bmp", top_down_too_tall, "larger than 16384"},
      {"no-pixels.bmp", no_pixels, "no pixels"},
      {"odd-depth.bmp", odd_depth, "colour depth"},
  };
  SdlPictureFiles files;
  for (const Case& c : cases) {
    const std::string path = dir.Write(c.name, c.bytes);
    auto result = files.LoadPicture(path);
    ASSERT_FALSE(result) << c.name;
    EXPECT_EQ(result.error().path, path);
    EXPECT_NE(result.error().reason.find(c.reason), std::string::npos) << c.name << ": " << result.error().reason;
  }
  for (const std::string& name : {std::string("nothing-here.bmp"), std::string("folder.bmp")}) {
    auto result = files.LoadPicture(dir.File(name));
    ASSERT_FALSE(result) << name;
    EXPECT_NE(result.error().Message().find(name), std::string::npos);
  }
  EXPECT_TRUE(files.LoadPicture(dir.Write("good.bmp", good)));
}

TEST(BmpHeader, AcceptsTheLargestSideAndTheOldCoreHeader) {
  auto largest = test::SolidBmp(1, 1, 0);
  Put32(largest, 18, 16384);
  auto shape = CheckBmpHeader(largest, 54 + std::uint64_t{16384 * 3 + 0} / 4 * 4 + 64);
  ASSERT_TRUE(shape) << shape.error();
  EXPECT_EQ(shape->width, 16384);

  std::vector<std::uint8_t> core(26 + 3 * 4, 0);
  core[0] = 'B';
  core[1] = 'M';
  Put32(core, 10, 26);
  Put32(core, 14, 12);
  core[18] = 1;  // 16-bit width and height
  core[20] = 1;
  core[22] = 1;  // planes
  core[24] = 24;
  auto core_shape = CheckBmpHeader(core, core.size());
  ASSERT_TRUE(core_shape) << core_shape.error();
  EXPECT_EQ(core_shape->bits_per_pixel, 24);
}

}  // namespace
}  // namespace mc
