/*
 * Tests LoadLevel, which turns each pixel of a level picture into a map cell code by exact legend
 * colour, moves the player to the last green pixel read, and resets Angle. The map's size follows
 * the picture's width: MapSize is width minus one (3 gives 2, 4 gives 3, 255 gives 254). Rows past
 * the picture become open, and rows past the map are not read. Widths of 256 and more fail with a
 * fault, and so does an empty picture. Each test gets a fresh GameState from the fixture.
 */
#include "core/level.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/sdl/sdl_picture_files.h"
#include "platform/surface.h"
#include "tests/support/temp_dir.h"

namespace mc {
namespace {

// A level picture in a surface that sized itself to it, as LevelPic does.
Surface LevelPicture(int width, int height, ColorRef fill = legend::kOpen) {
  Surface pic;
  pic.SetPicture(Picture(width, height, FromColorRef(fill)), true);
  return pic;
}

void Paint(Surface& pic, int x, int y, ColorRef color) { pic.SetPixel(x, y, FromColorRef(color)); }

// state_ is declared before s, so it is built first and s can bind to the heap GameState that the
// fixture owns.
class LoadLevelTest : public ::testing::Test {
 protected:
  std::unique_ptr<GameState> state_ = std::make_unique<GameState>();
  GameState& s = *state_;
};

TEST_F(LoadLevelTest, EachLegendColourWritesItsCodeAndOthersAreOpen) {
  struct Case { ColorRef color; Byte code; };
  const Case cases[] = {
      {0x000000, 0}, {0xFFFF00, 1}, {0x00FFFF, 2}, {0xFF0000, 3}, {0x008080, 4}, {0xC0C0C0, 5},
      {0xFF00FF, 6}, {0xFFFFFF, 7}, {0x00FF00, 0}, {0x0000FF, 8},
      // near misses of legend colours are open floor
      {0x010000, 0}, {0xFEFFFF, 0}, {0x00FE00, 0}, {0x0000FE, 0}, {0x008081, 0}, {0xC0C0C1, 0},
      {0x808000, 0}, {0x123456, 0},
  };
  // The square picture is filled white (code 7). Only row 0 is painted and checked, one legend
  // case per column.
  Surface pic = LevelPicture(static_cast<int>(std::size(cases)), static_cast<int>(std::size(cases)), 0xFFFFFF);
  for (int x = 0; x < static_cast<int>(std::size(cases)); ++x) Paint(pic, x, 0, cases[x].color);
  ASSERT_TRUE(LoadLevel(s, pic));
  for (int x = 0; x < static_cast<int>(std::size(cases)); ++x)
    EXPECT_EQ(s.Form.Map(x, 0), cases[x].code) << std::hex << cases[x].color;
}

TEST_F(LoadLevelTest, OnePixelMakesAOneCellMap) {
  // A 1x1 picture gives MapSize 0 but a one-cell map. The green start pixel is stored as open
  // floor, and Angle 300 is reset to 0.
  Surface pic = LevelPicture(1, 1, legend::kStart);
  s.Mod.Angle = 300;
  ASSERT_TRUE(LoadLevel(s, pic));
  EXPECT_EQ(s.Form.MapSize(), 0);
  EXPECT_EQ(s.Form.Map.Side(), 1);
  EXPECT_EQ(s.Form.Map(0, 0), cell::kOpen);
  EXPECT_EQ(s.Mod.Angle, 0);
  EXPECT_EQ(s.Mod.PlayerX, 0.0);
  EXPECT_EQ(s.Mod.PlayerY, 0.0);
}

TEST_F(LoadLevelTest, TheLastGreenReadIsTheStartAndEveryRedIsAnExit) {
  Surface pic = LevelPicture(6, 6);
  Paint(pic, 1, 4, legend::kStart);
  Paint(pic, 3, 1, legend::kStart);
  Paint(pic, 3, 2, legend::kStart);  // greatest x, then greatest y: read last
  Paint(pic, 2, 5, legend::kStart);
  Paint(pic, 0, 0, legend::kExit);
  Paint(pic, 5, 5, legend::kExit);
  ASSERT_TRUE(LoadLevel(s, pic));
  // The start cell itself becomes open floor, while both red pixels keep the exit code.
  EXPECT_EQ(s.Mod.PlayerX, 3.0);
  EXPECT_EQ(s.Mod.PlayerY, 2.0);
  EXPECT_EQ(s.Form.Map(3, 1), cell::kOpen);
  EXPECT_EQ(s.Form.Map(0, 0), cell::kExit);
  EXPECT_EQ(s.Form.Map(5, 5), cell::kExit);
}

TEST_F(LoadLevelTest, WithoutAGreenPixelThePlayerStaysWhereTheyWere) {
  s.Mod.PlayerX = 7.25;
  s.Mod.PlayerY = 3.5;
  Surface pic = LevelPicture(4, 4);
  ASSERT_TRUE(LoadLevel(s, pic));
  EXPECT_EQ(s.Mod.PlayerX, 7.25);
  EXPECT_EQ(s.Mod.PlayerY, 3.5);
}

TEST_F(LoadLevelTest, RowsBelowTheMapAreIgnoredAndRowsBelowThePictureAreOpen) {
  // Width 3 makes MapSize 2, so only rows 0 to 2 are read. The green pixel in row 4 never moves
  // the player.
  Surface tall = LevelPicture(3, 5, legend::kWalls[0]);
  Paint(tall, 1, 4, legend::kStart);  // below row MapSize: never read
  ASSERT_TRUE(LoadLevel(s, tall));
  EXPECT_EQ(s.Form.MapSize(), 2);
  EXPECT_EQ(s.Mod.PlayerX, 0.0);
  for (int y = 0; y <= 2; ++y) EXPECT_EQ(s.Form.Map(1, y), 1);

  // Width 4 makes MapSize 3. Rows 0 and 1 come from the picture, and rows 2 and 3 lie below it and
  // load as open.
  Surface wide = LevelPicture(4, 2, legend::kWalls[6]);
  ASSERT_TRUE(LoadLevel(s, wide));
  EXPECT_EQ(s.Form.MapSize(), 3);
  for (int x = 0; x <= 3; ++x) {
    EXPECT_EQ(s.Form.Map(x, 1), 7);
    EXPECT_EQ(s.Form.Map(x, 2), cell::kOpen);
    EXPECT_EQ(s.Form.Map(x, 3), cell::kOpen);
  }
}

TEST_F(LoadLevelTest, WidthLimits) {
  // 255 wide loads whole; 256 reads column 0 and stops; 257 stops before the map.
  Surface prior = LevelPicture(3, 3, legend::kWalls[2]);
  Paint(prior, 1, 1, legend::kStart);
  struct Case {
    int width;
    std::optional<LevelLoadFault> fault;
    int map_size;
    Byte column0, column1;
  };
  const Case cases[] = {
      {255, std::nullopt, 254, 2, 2},
      {256, LevelLoadFault::kRowCounterOverflow, 255, 2, 0},
      {257, LevelLoadFault::kTooWide, 2, 3, 3},  // the previous level is untouched
      {400, LevelLoadFault::kTooWide, 2, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // Reloading the 3x3 prior level each time puts the player back at (1, 1). The checks can then
    // tell which loads moved the player and which left the previous map in place.
    ASSERT_TRUE(LoadLevel(s, prior));
    // Every load resets Angle to 0, including the ones that fail.
    s.Mod.Angle = 500;
    Surface pic = LevelPicture(c.width, 4, legend::kWalls[1]);
    const auto loaded = LoadLevel(s, pic);
    EXPECT_EQ(!loaded, c.fault.has_value());
    if (!loaded && c.fault) {
      EXPECT_EQ(loaded.error().fault, *c.fault);
    }
    EXPECT_EQ(s.Mod.Angle, 0);
    EXPECT_EQ(s.Form.MapSize(), c.map_size);
    EXPECT_EQ(s.Form.Map(0, 0), c.column0);
    EXPECT_EQ(s.Form.Map(1, 0), c.column1);
    EXPECT_EQ(s.Mod.PlayerX, 1.0);  // no green in the wide pictures
  }
}

// At width 256 only column 0 is read, so a green pixel at (5, 5) is ignored. One at (0, 200) still
// sets the start.
TEST_F(LoadLevelTest, A256WidePictureMovesTheStartOnlyFromColumnZero) {
  s.Mod.PlayerX = 9;
  s.Mod.PlayerY = 9;
  Surface pic = LevelPicture(256, 256);
  Paint(pic, 5, 5, legend::kStart);
  EXPECT_FALSE(LoadLevel(s, pic));
  EXPECT_EQ(s.Mod.PlayerX, 9.0);
  Paint(pic, 0, 200, legend::kStart);
  EXPECT_FALSE(LoadLevel(s, pic));
  EXPECT_EQ(s.Mod.PlayerX, 0.0);
  EXPECT_EQ(s.Mod.PlayerY, 200.0);
}

// A default surface is 0 pixels wide. It fails as kTooWide, its message states the width, and no
// map is allocated.
TEST_F(LoadLevelTest, AnEmptyPictureIsAnErrorThatNamesItsWidth) {
  Surface empty;
  const auto loaded = LoadLevel(s, empty);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error().fault, LevelLoadFault::kTooWide);
  EXPECT_NE(loaded.error().Message().find("0 pixels wide"), std::string::npos);
  EXPECT_FALSE(s.Form.Map.Allocated());
}

TEST_F(LoadLevelTest, AFileIsReadTopRowFirst) {
  // Files store their bottom row first; the map's row 0 is the top row.
  test::TempDir dir;
  // The offsets index a 54-byte header and then rows padded to 8 bytes, three bytes per pixel in
  // blue, green, red order. So 54 + 2 is the red byte of the bottom-left pixel, and 54 + 8 + 3 + 1
  // is the green byte of the top-right pixel.
  std::vector<std::uint8_t> bytes = test::SolidBmp(2, 2, legend::kOpen);
  // First stored row is the bottom one: make its left pixel red (exit).
  bytes[54 + 2] = 0xFF;
  // Second stored row is the top one: make its right pixel green (start).
  bytes[54 + 8 + 3 + 1] = 0xFF;
  SdlPictureFiles files;
  auto picture = files.LoadPicture(dir.Write("level.bmp", bytes));
  ASSERT_TRUE(picture) << picture.error().Message();
  Surface pic;
  pic.SetPicture(*picture, true);
  ASSERT_TRUE(LoadLevel(s, pic));
  // The red pixel was in the bottom row, so it lands in map row 1. The green pixel in the top row
  // puts the start at (1, 0).
  EXPECT_EQ(s.Form.Map(0, 1), cell::kExit);
  EXPECT_EQ(s.Mod.PlayerX, 1.0);
  EXPECT_EQ(s.Mod.PlayerY, 0.0);
}

}  // namespace
}  // namespace mc
