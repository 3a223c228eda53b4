// The data files as shipped: ten levels that keep the rules, grow and can be
// walked with collision on; sixteen textures in the five-band layout the renderer reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bmp_header.h"
#include "platform/sdl/sdl_picture_files.h"
#include "tools/levelrules/level_rules.h"
#include "tools/levelrules/walker.h"

namespace mc {
namespace {

const std::string kRoot = MAZECASTER_SOURCE_DIR;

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

struct Band {
  double light = 0;       // mean of r + g + b
  double detail = 0;      // mean difference between side-by-side columns inside the band
  double hardest = 0;     // the largest mean difference between two side-by-side columns inside it
  double seam = 0;        // mean difference between column 99 and column 0
};

Band Measure(const Picture& t, int band) {
  auto diff = [](Pixel a, Pixel b) {
    double d = 0;
    for (int s = 0; s < 24; s += 8) d += std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF));
    return d;
  };
  Band m;
  const int x0 = band * 100;
  std::vector<double> steps(99, 0.0);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const Pixel p = t.At(x0 + x, y);
      m.light += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
      if (x < 99) {
        const double d = diff(p, t.At(x0 + x + 1, y));
        m.detail += d;
        steps[static_cast<std::size_t>(x)] += d / 100;
      }
    }
    m.seam += diff(t.At(x0 + 99, y), t.At(x0, y));
  }
  for (double s : steps) m.hardest = std::max(m.hardest, s);
  m.light /= 100 * 100;
  m.detail /= 99 * 100;
  m.seam /= 100;
  return m;
}

class Textures : public ::testing::TestWithParam<std::string> {};

TEST_P(Textures, AreFiveBandsThatDarkenSoftenAndTile) {
  for (int n = 1; n <= 8; ++n) {
    const std::string path = kRoot + "/assets/" + GetParam() + "/" + std::to_string(n) + ".bmp";
    const BmpInfo info = InfoOf(Bytes(path));
    EXPECT_EQ(info.bits, 24) << path;
    EXPECT_EQ(info.compression, 0u) << path;
    const Picture t = Load(path);
    ASSERT_EQ(t.width, 500) << path;
    ASSERT_EQ(t.height, 100) << path;
    Band previous;
    for (int b = 0; b < 5; ++b) {
      const Band m = Measure(t, b);
      // Columns 99 and 0 meet at a cell edge: that step is no harder than
      // the steps between columns inside the texture (a joint between
      // bricks, plates or checks may fall on the edge, as it does inside).
      EXPECT_LE(m.seam, m.hardest + 6) << path << " band " << b;
      if (b > 0) {
        EXPECT_LT(m.light, previous.light * 0.95) << path << " band " << b << " is not darker";
        EXPECT_LT(m.detail, previous.detail) << path << " band " << b << " is not softer";
        EXPECT_GT(m.light, 40) << path << " band " << b << " is too dark to recognise";
      }
      previous = m;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, Textures, ::testing::Values("Real", "Wierd"));

}  // namespace
}  // namespace mc
