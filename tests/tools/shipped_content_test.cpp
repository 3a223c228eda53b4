// The data files as shipped: ten levels that keep the rules, grow and can be
// walked with collision on; sixteen textures in the five-band layout the renderer reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "platform/bmp_header.h"
#include "platform/sdl/sdl_picture_files.h"
#include "tools/levelrules/level_rules.h"
#include "tools/levelrules/walker.h"

namespace mc {
namespace {

const std::string kRoot = MAZECASTER_SOURCE_DIR;
constexpr double kPi = std::numbers::pi;

std::vector<std::uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Bits a pixel and compression from a BMP's info header.
struct BmpInfo {
  int bits = 0;
  std::uint32_t compression = 99;
};
BmpInfo InfoOf(const std::vector<std::uint8_t>& b) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return {};
  return {b[28] | (b[29] << 8), static_cast<std::uint32_t>(b[30] | (b[31] << 8) | (b[32] << 16) | (b[33] << 24))};
}

Picture Load(const std::string& path) {
  SdlPictureFiles files;
  auto p = files.LoadPicture(path);
  EXPECT_TRUE(p) << path << ": " << (p ? "" : p.error().reason);
  return p ? *p : Picture();
}

std::string LevelPath(int n) { return kRoot + "/assets/Levels/" + std::to_string(n) + ".bmp"; }

TEST(ShippedLevels, AreUncompressed24BitBmps) {
  for (int n = 1; n <= 10; ++n) {
    const BmpInfo info = InfoOf(Bytes(LevelPath(n)));
    EXPECT_EQ(info.bits, 24) << n;
    EXPECT_EQ(info.compression, 0u) << n;
  }
}

TEST(ShippedLevels, KeepEveryRuleAndGrowFromLevelToLevel) {
  int last_width = 0, last_route = 0;
  for (int n = 1; n <= 10; ++n) {
    const Picture level = Load(LevelPath(n));
    const levels::LevelReport report = levels::CheckLevel(level);
    EXPECT_TRUE(report.Ok()) << "level " << n << ": " << ::testing::PrintToString(levels::Describe(report));
    EXPECT_TRUE(report.findings.empty()) << "level " << n << ": " << ::testing::PrintToString(levels::Describe(report));
    EXPECT_EQ(level.width, level.height) << n;
    EXPECT_GT(report.width, last_width) << "level " << n << " is no larger than the one before";
    EXPECT_GT(report.route_cells, last_route) << "level " << n << " has no longer a way than the one before";
    EXPECT_LT(report.longest_sight, levels::kMaxSightCells) << n;
    last_width = report.width;
    last_route = report.route_cells;
  }
  EXPECT_LE(last_width, 255);
  EXPECT_GE(last_route, 300) << "level 10 should take a good player minutes";
}

TEST(ShippedLevels, CanBeWalkedToTheExitWithCollisionOn) {
  for (int n = 1; n <= 10; ++n) {
    const levels::WalkResult walk = levels::WalkToExit(Load(LevelPath(n)));
    EXPECT_TRUE(walk.reached_exit) << "level " << n << ": " << walk.failure;
    EXPECT_EQ(walk.blocked_steps, 0) << "level " << n << ": the walker ran into walls";
  }
}

// ------------------------------------------------------------------ textures

// The sum of the three channel differences between two pixels.
int Diff(Pixel a, Pixel b) {
  int d = 0;
  for (int s = 0; s < 24; s += 8) d += std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF));
  return d;
}

struct Band {
  double light = 0;   // mean of r + g + b
  double detail = 0;  // mean difference between side-by-side columns inside the band
  // The mean difference (over the rows) between each pair of side-by-side
  // columns inside the band, x and x + 1, sorted from the smallest.
  std::vector<double> steps;
  double seam = 0;    // the same between column 99 and column 0
};

Band Measure(const Picture& t, int band) {
  Band m;
  const int x0 = band * 100;
  m.steps.assign(99, 0.0);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const Pixel p = t.At(x0 + x, y);
      m.light += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
      if (x < 99) m.steps[static_cast<std::size_t>(x)] += Diff(p, t.At(x0 + x + 1, y)) / 100.0;
    }
    m.seam += Diff(t.At(x0 + 99, y), t.At(x0, y)) / 100.0;
  }
  m.light /= 100 * 100;
  for (double s : m.steps) m.detail += s / 99;
  std::sort(m.steps.begin(), m.steps.end());
  return m;
}

// A face is drawn once a cell, so column 99 of one cell stands next to
// column 0 of the next. That step must be one the band could have inside
// it: no more than half as large again as the step that three in four of
// the steps between side-by-side columns inside the band stay under (and
// one level a channel more, for rounding). A pattern with a whole number of
// repeats across the band passes wherever the edge falls; a pattern cut
// short at the edge, or a bevel or change of colour lying on the cell edge
// (a line at every cell boundary), does not.
double SeamAllowance(const Band& m) { return 1.5 * m.steps[m.steps.size() * 3 / 4] + 3; }

// The rule above on small made-up bands: what it lets through and what it
// catches.
TEST(TextureSeamRule, PassesPatternsThatWrapAndCatchesStepsAtTheCellEdge) {
  const struct {
    const char* name;
    int (*grey)(int x, int y);  // 0..255 at column x, row y of a 100 x 100 band
    bool seamless;
  } cases[] = {
      // Steepest where the cell edge falls: the seam is as large a step as any inside.
      {"a sine with three whole waves", [](int x, int) { return static_cast<int>(128 + 100 * std::sin(x * 3 * 2 * kPi / 100)); }, true},
      {"diagonal stripes, two repeats", [](int x, int y) { return ((x + y) / 25) % 2 ? 220 : 30; }, true},
      {"a ramp from dark to light", [](int x, int) { return 20 + 2 * x; }, false},
      {"a sine cut short a quarter wave before the edge",
       [](int x, int) { return static_cast<int>(128 + 100 * std::sin(x * 2.75 * 2 * kPi / 100)); }, false},
      {"checks with a bevel lit on the left, an edge on the cell edge",
       [](int x, int y) { return ((x / 25 + y / 25) % 2 ? 200 : 60) + (x % 25 == 0 ? 40 : x % 25 == 24 ? -40 : 0); }, false},
  };
  for (const auto& c : cases) {
    Picture band(100, 100);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const unsigned g = static_cast<unsigned>(std::clamp(c.grey(x, y), 0, 255));
        band.At(x, y) = MakePixel(g, g, g);
      }
    const Band m = Measure(band, 0);
    EXPECT_EQ(m.seam <= SeamAllowance(m), c.seamless)
        << c.name << ": seam " << m.seam << ", allowance " << SeamAllowance(m);
  }
}

struct TextureFile {
  std::string set;
  int n = 0;
  std::string Path() const { return kRoot + "/assets/" + set + "/" + std::to_string(n) + ".bmp"; }
};
void PrintTo(const TextureFile& t, std::ostream* os) { *os << t.set << "/" << t.n << ".bmp"; }

std::vector<TextureFile> AllTextures() {
  std::vector<TextureFile> all;
  for (const char* set : {"Real", "Wierd"})
    for (int n = 1; n <= 8; ++n) all.push_back({set, n});
  return all;
}

class Texture : public ::testing::TestWithParam<TextureFile> {
 protected:
  // The five bands measured, or none when the file is not a 500 x 100 picture.
  std::vector<Band> Bands() {
    const Picture t = Load(GetParam().Path());
    std::vector<Band> bands;
    if (t.width != 500 || t.height != 100) {
      ADD_FAILURE() << GetParam().Path() << " is " << t.width << " x " << t.height << ", not 500 x 100";
      return bands;
    }
    for (int b = 0; b < 5; ++b) bands.push_back(Measure(t, b));
    return bands;
  }
};

TEST_P(Texture, IsAnUncompressed24BitBmpOfFiveBands) {
  const std::string path = GetParam().Path();
  const BmpInfo info = InfoOf(Bytes(path));
  EXPECT_EQ(info.bits, 24) << path;
  EXPECT_EQ(info.compression, 0u) << path;
  const Picture t = Load(path);
  EXPECT_EQ(t.width, 500) << path;
  EXPECT_EQ(t.height, 100) << path;
}

// A wall running away from the player changes band in the middle of a face:
// each band is a little darker and softer than the one before, so far walls
// look farther, but never so much darker that the change shows as a seam.
TEST_P(Texture, EachBandIsALittleDarkerAndSofterThanTheOneBefore) {
  const std::vector<Band> bands = Bands();
  for (std::size_t b = 1; b < bands.size(); ++b) {
    const Band& near = bands[b - 1];
    const Band& far = bands[b];
    EXPECT_LT(far.light, near.light * 0.95) << "band " << b << " is not darker";
    EXPECT_GE(far.light, near.light * 0.93) << "band " << b << " is more than 7% darker than band " << b - 1
                                            << ": " << far.light << " after " << near.light;
    EXPECT_LT(far.detail, near.detail) << "band " << b << " is not softer";
    EXPECT_GT(far.light, 40) << "band " << b << " is too dark to recognise";
  }
}

TEST_P(Texture, EveryBandMeetsTheNextCellWithoutASeam) {
  const std::vector<Band> bands = Bands();
  for (std::size_t b = 0; b < bands.size(); ++b)
    EXPECT_LE(bands[b].seam, SeamAllowance(bands[b]))
        << "band " << b << ": columns 99 and 0 differ by " << bands[b].seam
        << ", more than the " << SeamAllowance(bands[b]) << " the steps inside the band allow";
}

INSTANTIATE_TEST_SUITE_P(Shipped, Texture, ::testing::ValuesIn(AllTextures()),
                         [](const ::testing::TestParamInfo<TextureFile>& p) {
                           return p.param.set + std::to_string(p.param.n);
                         });

// The renderer draws a face mirrored on some sides, so the exit must read
// the same either way round: every band is its own mirror image about its
// middle, column x equal to column 99 - x.
class ExitTexture : public ::testing::TestWithParam<std::string> {};

TEST_P(ExitTexture, EveryBandIsItsOwnMirrorImage) {
  const std::string path = kRoot + "/assets/" + GetParam() + "/8.bmp";
  const Picture t = Load(path);
  ASSERT_EQ(t.width, 500) << path;
  ASSERT_EQ(t.height, 100) << path;
  for (int b = 0; b < 5; ++b) {
    int unlike = 0, first_x = -1, first_y = -1;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 50; ++x)
        if (t.At(b * 100 + x, y) != t.At(b * 100 + 99 - x, y)) {
          if (unlike++ == 0) first_x = x, first_y = y;
        }
    EXPECT_EQ(unlike, 0) << path << " band " << b << ": " << unlike << " pixels differ from their mirror image, the first at ("
                         << first_x << ", " << first_y << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, ExitTexture, ::testing::Values("Real", "Wierd"));

}  // namespace
}  // namespace mc
