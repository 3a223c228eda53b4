#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/sdl/sdl_picture_files.h"
#include "platform/web/stb_pictures.h"
#include "tests/support/temp_dir.h"

namespace mc {
namespace {

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool RunLengthCoded(const std::vector<std::uint8_t>& b) {
  return b.size() >= 34 && b[0] == 'B' && b[1] == 'M' && b[14] >= 40 && (b[30] == 1 || b[30] == 2) && b[31] == 0 &&
         b[32] == 0 && b[33] == 0;
}

// The browser reads pictures with stb_image, the desktop with SDL_image.
// The shipped data must read the same. Over every picture the fuzzers kept
// (all depths, OS/2 headers, top-down files, bad palettes, truncations) the
// browser must never see other pixels, nor read what the desktop refuses;
// it may refuse some odd files the desktop reads (16 bits a pixel, OS/2
// headers, run-length coding, pixels at an unusual offset), with a reason.
TEST(StbPictures, ReadWhatTheDesktopReads) {
  const std::filesystem::path source(MAZECASTER_SOURCE_DIR);
  SdlPictureFiles desktop;
  int compared = 0, refused = 0, only_desktop = 0;
  for (const char* folder : {"assets/Levels", "assets/Real", "assets/Wierd", "fuzz/corpus/level_picture",
                             "fuzz/corpus/wall_picture", "fuzz/findings"}) {
    if (!std::filesystem::exists(source / folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source / folder)) {
      if (!entry.is_regular_file()) continue;
      const std::vector<std::uint8_t> bytes = ReadAll(entry.path());
      const auto expected = desktop.LoadPicture(entry.path().string());
      const auto got = DecodeBmpFile(bytes);
      const std::string name = entry.path().lexically_relative(source).string();
      if (!expected) {
        EXPECT_FALSE(got) << name << " is refused on the desktop (" << expected.error().reason << ") but read here";
        ++refused;
      } else if (RunLengthCoded(bytes)) {
        EXPECT_FALSE(got) << name;
      } else if (got) {
        EXPECT_TRUE(*got == *expected) << name << " decodes to other pixels";
        ++compared;
      } else {
        EXPECT_FALSE(name.starts_with("assets/")) << name << " is not read: " << got.error();
        ++only_desktop;
      }
    }
  }
  EXPECT_GT(compared, 30);
  std::printf("%d read alike, %d refused by both, %d only on the desktop\n", compared, refused, only_desktop);
  EXPECT_GT(refused, 10);
}

// A palette picture whose pixel names a colour past its palette: stb_image
// would show whatever its memory held there.
TEST(StbPictures, RefusesAPixelPastThePalette) {
  // 2 x 1, 8 bits a pixel, a palette of two colours, pixels 1 and 5.
  std::vector<std::uint8_t> b(14 + 40 + 2 * 4 + 4, 0);
  const auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  put32(2, static_cast<std::uint32_t>(b.size()));
  put32(10, 14 + 40 + 8);
  put32(14, 40);
  put32(18, 2);
  put32(22, 1);
  b[26] = 1, b[28] = 8;
  put32(46, 2);
  b[14 + 40 + 4 + 2] = 255;  // colour 1 is red
  b[62] = 1, b[63] = 5;
  const auto got = DecodeBmpFile(b);
  ASSERT_FALSE(got);
  EXPECT_NE(got.error().find("colour index 5"), std::string::npos) << got.error();
  b[63] = 1;
  const auto fixed = DecodeBmpFile(b);
  ASSERT_TRUE(fixed) << fixed.error();
  EXPECT_EQ(fixed->At(1, 0), MakePixel(255, 0, 0));
}

}  // namespace
}  // namespace mc
