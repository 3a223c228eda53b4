#include <gtest/gtest.h>

#include <chrono>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>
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

void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The bytes of a BMP file from its parts: the 40-byte header, or the 12-byte
// OS/2 one, then the palette (0x00RRGGBB) and the pixel data as given.
std::vector<std::uint8_t> MakeBmp(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression,
                                  const std::vector<Pixel>& palette, const std::vector<std::uint8_t>& data,
                                  bool os2 = false) {
  const std::size_t info = os2 ? 12 : 40;
  const std::size_t entry = os2 ? 3 : 4;
  const std::size_t offset = 14 + info + palette.size() * entry;
  std::vector<std::uint8_t> b(offset, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<std::uint32_t>(offset + data.size()));
  Put32(b, 10, static_cast<std::uint32_t>(offset));
  Put32(b, 14, static_cast<std::uint32_t>(info));
  if (os2) {
    Put16(b, 18, static_cast<std::uint32_t>(width));
    Put16(b, 20, static_cast<std::uint32_t>(height));
    Put16(b, 22, 1);
    Put16(b, 24, static_cast<std::uint32_t>(bits));
  } else {
    Put32(b, 18, static_cast<std::uint32_t>(width));
    Put32(b, 22, static_cast<std::uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<std::uint32_t>(bits));
    Put32(b, 30, compression);
    Put32(b, 34, static_cast<std::uint32_t>(data.size()));
    Put32(b, 46, static_cast<std::uint32_t>(palette.size()));
  }
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const std::size_t at = 14 + info + i * entry;
    b[at] = static_cast<std::uint8_t>(palette[i]);            // blue
    b[at + 1] = static_cast<std::uint8_t>(palette[i] >> 8);   // green
    b[at + 2] = static_cast<std::uint8_t>(palette[i] >> 16);  // red
  }
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;

// A 3 x 2 picture in five colours, and its palette: every way of storing it
// below must read back as exactly this.
const Pixel kRed = MakePixel(255, 0, 0), kGreen = MakePixel(0, 255, 0), kBlue = MakePixel(0, 0, 255),
            kWhite = MakePixel(255, 255, 255), kBlack = 0;
const std::vector<Pixel> kFiveColours = {kBlack, kRed, kGreen, kBlue, kWhite};
Picture ThreeByTwo() {
  Picture p(3, 2);
  p.At(0, 0) = kRed, p.At(1, 0) = kGreen, p.At(2, 0) = kBlue;
  p.At(0, 1) = kWhite, p.At(1, 1) = kBlack, p.At(2, 1) = kRed;
  return p;
}

// A header that claims width x height and RLE data that ends at once: the
// shape of a decompression bomb.
std::vector<std::uint8_t> RleBomb(std::int32_t width, std::int32_t height, int bits) {
  return MakeBmp(width, height, bits, bits == 8 ? kRle8 : kRle4, {kBlack}, {0, 1});
}

// Loading `bytes` from a file in a child process whose address space is
// capped at `cap_mb`: the child's exit status, 0 when the load ended as
// `expect_loaded` says with a reason containing `reason`.
int LoadUnderAddressSpaceCap(const std::string& path, std::size_t cap_mb, bool expect_loaded,
                             const std::string& reason) {
  const pid_t child = fork();
  if (child == 0) {
    const rlimit cap{cap_mb << 20, cap_mb << 20};
    if (setrlimit(RLIMIT_AS, &cap) != 0) _exit(3);
    SdlPictureFiles files;
    const auto loaded = files.LoadPicture(path);
    if (bool(loaded) != expect_loaded) _exit(1);
    if (!loaded && loaded.error().reason.find(reason) == std::string::npos) _exit(2);
    _exit(0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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

// The id of a process that has ended: nothing runs under it now.
pid_t EndedPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

// A run killed while writing leaves its temporary file; the next save
// clears away such leftovers, and nothing else: never a player's file
// that happens to start like the picture's name.
TEST(PictureFiles, ASaveRemovesOnlyTemporariesThatKilledRunsLeft) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  const std::string ended = std::to_string(EndedPid());
  const std::string running = std::to_string(getpid());
  struct Case { std::string name; bool old; bool removed; };
  const Case cases[] = {
      {".shot.bmp.mazecaster-save-" + ended + "-a1B2c3", true, true},   // ours, left by a killed run
      {".shot.bmp.mazecaster-save-" + ended + "-Zz9yX8", true, true},
      {".shot.bmp.mazecaster-save-" + ended + "-d4e5f6", false, false},  // perhaps written from another namespace
      {".shot.bmp.mazecaster-save-" + running + "-d4e5f6", true, false}, // its game still runs
      {".shot.bmp.mazecaster-save-" + ended + "-a1B2c", true, false},   // not our pattern
      {".shot.bmp.mazecaster-save-" + ended + "-a1B2c3d", true, false},
      {".shot.bmp.mazecaster-save-" + ended + "-a1-2c3", true, false},
      {".shot.bmp.mazecaster-save-x" + ended + "-a1B2c3", true, false},
      {".shot.bmp.mazecaster-save--a1B2c3", true, false},
      {".other.bmp.mazecaster-save-" + ended + "-a1B2c3", true, false},  // another file's
      {"shot.bmp.backup", true, false},                                  // the player's own
      {"shot.bmp.notes1", true, false},
      {"shot.bmp.a1B2c3", true, false},
      {"notes.txt", true, false},
  };
  for (const Case& c : cases) {
    dir.Write(c.name, {1, 2, 3});
    if (c.old) fs::last_write_time(dir.File(c.name), old);
  }
  SdlPictureFiles files;
  ASSERT_TRUE(files.SavePicture(dir.File("shot.bmp"), Picture(2, 2)));
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir.File(c.name)), !c.removed) << c.name;
}

// A disk that fills up while the picture is written: the reason is the
// system's own, and neither the target nor the temporary is left.
TEST(PictureFiles, AFullDiskIsNamedAndLeavesNothing) {
  test::TempDir dir;
  const std::string path = dir.File("shot.bmp");
  const pid_t child = fork();
  if (child == 0) {
    // A file size limit stands in for the full disk: writes past it fail.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    SdlPictureFiles files;
    const auto saved = files.SavePicture(path, Picture(64, 64));
    if (saved) _exit(1);
    if (saved.error().Message().find(std::strerror(EFBIG)) == std::string::npos) _exit(2);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save succeeded; 2: the reason does not say the file is too large";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 0);
}

// A level picture of 64 bytes may claim 4096 x 4096 pixels: its width is
// read from the header, with nothing decoded.
TEST(PictureFiles, TheHeaderGivesTheWidthWithoutDecoding) {
  test::TempDir dir;
  SdlPictureFiles files;
  EXPECT_EQ(files.HeaderWidth(dir.Write("bomb.bmp", RleBomb(4096, 4096, 8))), 4096);
  EXPECT_EQ(files.HeaderWidth(dir.Write("plain.bmp", test::SolidBmp(9, 9, 0))), 9);
  EXPECT_EQ(files.HeaderWidth(dir.Write("text.bmp", {'h', 'i'})), std::nullopt);
  EXPECT_EQ(files.HeaderWidth(dir.File("missing.bmp")), std::nullopt);
  EXPECT_EQ(files.HeaderWidth(dir.Path().string()), std::nullopt);  // a folder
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
  auto jpeg_inside = test::SolidBmp(2, 2, 0);
  Put32(jpeg_inside, 30, 4);
  auto rle8_in_24_bits = test::SolidBmp(2, 2, 0);
  Put32(rle8_in_24_bits, 30, kRle8);
  auto rle_data_past_the_end = MakeBmp(3, 2, 8, kRle8, kFiveColours, {1, 1, 0, 1});
  Put32(rle_data_past_the_end, 10, 4096);
  auto pixels_in_the_header = test::SolidBmp(2, 2, 0);
  Put32(pixels_in_the_header, 10, 20);
  auto pixels_in_the_os2_header = MakeBmp(3, 2, 24, 0, {}, std::vector<std::uint8_t>(24, 0), true);
  Put32(pixels_in_the_os2_header, 10, 25);

  // Bottom row first in the file unless the height is negative. Plain rows
  // are padded to 4 bytes; RLE codes here are runs of one pixel, 0 0 ends a
  // row and 0 1 the picture.
  const std::vector<std::uint8_t> indices8 = {4, 0, 1, 0, 1, 2, 3, 0};
  const std::vector<std::uint8_t> rle8 = {1, 4, 1, 0, 1, 1, 0, 0, 1, 1, 1, 2, 1, 3, 0, 1};
  const std::vector<std::uint8_t> rle4 = {1, 0x40, 1, 0x00, 1, 0x10, 0, 0, 1, 0x10, 1, 0x20, 1, 0x30, 0, 1};
  const std::vector<std::uint8_t> nibbles4 = {0x40, 0x10, 0, 0, 0x12, 0x30, 0, 0};
  const std::vector<std::uint8_t> top_down24 = {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0,
                                                255, 255, 255, 0, 0, 0, 0, 0, 255, 0, 0, 0};
  std::vector<std::uint8_t> bottom_up24(top_down24.begin() + 12, top_down24.end());
  bottom_up24.insert(bottom_up24.end(), top_down24.begin(), top_down24.begin() + 12);
  std::vector<std::uint8_t> os2_24(bottom_up24);
  // A palette of two colours, with pixels that name colour 3: SDL itself
  // refuses plain ones, but RLE codes are not checked there.
  const std::vector<Pixel> two_colours = {kBlack, kRed};
  const std::vector<std::uint8_t> rle8_index_3 = {3, 3, 0, 0, 3, 1, 0, 1};
  const std::vector<std::uint8_t> plain8_index_3 = {3, 3, 3, 0, 1, 1, 1, 0};

  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string reason;  // empty: the file loads, as ThreeByTwo
  };
  const Picture expected = ThreeByTwo();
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
      // A few bytes of RLE that claim gigabytes of pixels are refused before
      // any decoding, with the sizes the header gives.
      {"rle8-bomb.bmp", RleBomb(16384, 16384, 8), "16384 columns and 16384 rows, 268435456 pixels, more than 16777216"},
      {"rle4-bomb.bmp", RleBomb(4097, 4097, 4), "16785409 pixels, more than 16777216"},
      {"rle8-bomb-top-down.bmp", RleBomb(16384, -16384, 8), "-16384 rows, 268435456 pixels"},
      {"height-int-min.bmp", RleBomb(2, INT_MIN, 8), "2 columns and -2147483648 rows, larger than 16384"},
      {"height-int-max.bmp", RleBomb(2, INT_MAX, 8), "2 columns and 2147483647 rows, larger than 16384"},
      {"width-int-min.bmp", RleBomb(INT_MIN, 2, 8), "no pixels: the header asks for -2147483648 columns"},
      {"jpeg-inside.bmp", jpeg_inside, "compressed as JPEG"},
      {"rle8-in-24-bits.bmp", rle8_in_24_bits, "RLE8 compression with 24 bits"},
      {"rle-data-past-the-end.bmp", rle_data_past_the_end, "truncated"},
      {"pixels-in-the-header.bmp", pixels_in_the_header, "the pixels start at byte 20, inside the headers, which end at byte 54"},
      {"pixels-in-the-os2-header.bmp", pixels_in_the_os2_header, "which end at byte 26"},
      {"rle8-index-out-of-palette.bmp", MakeBmp(3, 2, 8, kRle8, two_colours, rle8_index_3),
       "colour index 3, out of the palette of 2 colours"},
      {"plain8-index-out-of-palette.bmp", MakeBmp(3, 2, 8, 0, two_colours, plain8_index_3), "out of the palette"},
      // These load, every one as the same picture, the right way up.
      {"plain-24.bmp", MakeBmp(3, 2, 24, 0, {}, bottom_up24), ""},
      {"top-down-24.bmp", MakeBmp(3, -2, 24, 0, {}, top_down24), ""},
      {"top-down-8.bmp", MakeBmp(3, -2, 8, 0, kFiveColours, {1, 2, 3, 0, 4, 0, 1, 0}), ""},
      {"plain-8.bmp", MakeBmp(3, 2, 8, 0, kFiveColours, indices8), ""},
      {"plain-4.bmp", MakeBmp(3, 2, 4, 0, kFiveColours, nibbles4), ""},
      {"rle8.bmp", MakeBmp(3, 2, 8, kRle8, kFiveColours, rle8), ""},
      {"rle4.bmp", MakeBmp(3, 2, 4, kRle4, kFiveColours, rle4), ""},
      {"os2-24.bmp", MakeBmp(3, 2, 24, 0, {}, os2_24, true), ""},
      {"os2-8.bmp", MakeBmp(3, 2, 8, 0, kFiveColours, indices8, true), ""},
  };
  SdlPictureFiles files;
  for (const Case& c : cases) {
    const std::string path = dir.Write(c.name, c.bytes);
    auto result = files.LoadPicture(path);
    // Every row is tried, so that one run lists every row that fails.
    if (c.reason.empty()) {
      if (result) EXPECT_EQ(*result, expected) << c.name;
      else ADD_FAILURE() << c.name << ": " << result.error().reason;
      continue;
    }
    if (result) {
      ADD_FAILURE() << c.name << " loads";
      continue;
    }
    EXPECT_EQ(result.error().path, path);
    EXPECT_NE(result.error().reason.find(c.reason), std::string::npos) << c.name << ": " << result.error().reason;
  }

  // Names that are not plain readable files. A named pipe is never opened:
  // opening one for reading waits for a writer, so a load that did would
  // hang here until the alarm ends the run.
  ASSERT_EQ(mkfifo(dir.File("pipe.bmp").c_str(), 0600), 0);
  std::filesystem::create_symlink("loop-b.bmp", dir.File("loop-a.bmp"));
  std::filesystem::create_symlink("loop-a.bmp", dir.File("loop-b.bmp"));
  const std::string unreadable = dir.Write("unreadable.bmp", good);
  std::filesystem::permissions(unreadable, std::filesystem::perms::none);
  struct Named { std::string name; std::string reason; };
  std::vector<Named> named = {
      {"pipe.bmp", "a named pipe (FIFO), not a file"},
      {"loop-a.bmp", "too many levels of symbolic links"},
      {"folder.bmp", "a folder, not a file"},
      {"nothing-here.bmp", "the file does not exist"},
      {"good.bmp/inside.bmp", "the file does not exist"},
  };
  // Root reads a file whatever its permissions say.
  if (geteuid() != 0) named.push_back({"unreadable.bmp", "cannot be opened: permission denied"});
  alarm(30);
  for (const Named& n : named) {
    auto result = files.LoadPicture(dir.File(n.name));
    if (result) {
      ADD_FAILURE() << n.name << " loads";
      continue;
    }
    EXPECT_EQ(result.error().path, dir.File(n.name));
    EXPECT_NE(result.error().reason.find(n.reason), std::string::npos) << n.name << ": " << result.error().reason;
  }
  alarm(0);
  EXPECT_TRUE(files.LoadPicture(dir.Write("good.bmp", good)));
}

TEST(PictureFiles, BombsAreRefusedAndTheLargestPicturesLoadInAFewTensOfMegabytes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no cap on it can hold";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no cap on it can hold";
#endif
#endif
  test::TempDir dir;
  // A 24-bit RLE8 bomb: decoded, its 16384 x 16384 surface alone would be
  // 768 MB.
  auto bomb = RleBomb(16384, 16384, 8);
  bomb[28] = 24;
  EXPECT_EQ(LoadUnderAddressSpaceCap(dir.Write("bomb.bmp", bomb), 512, false, "more than 16777216"), 0);
  // The most pixels a file may have, as RLE (a 16 MB surface) and as the
  // widest strip of 32-bit pixels (64 MB): each fits, beside the 64 MB
  // picture it becomes.
  EXPECT_EQ(LoadUnderAddressSpaceCap(dir.Write("largest.bmp", RleBomb(4096, 4096, 8)), 512, true, ""), 0);
  std::vector<std::uint8_t> strip = MakeBmp(16384, 1024, 32, 0, {}, {});
  strip.resize(strip.size() + std::size_t{16384} * 1024 * 4, 0x40);
  EXPECT_EQ(LoadUnderAddressSpaceCap(dir.Write("strip.bmp", strip), 512, true, ""), 0);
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
