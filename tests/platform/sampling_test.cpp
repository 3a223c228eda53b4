#include "platform/sampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace mc {
namespace {

// A strip read in bands of rows shows, row by row, the pixel SampledIndex
// names: on spans the multiplication takes, on spans too long for it, and
// where the strip reaches beyond the picture.
TEST(StripSampler, EveryRowShowsThePixelTheRuleNames) {
  struct Case { int n, m, sy, picture_rows, first, count; };
  const Case cases[] = {
      {8288, 100, 0, 100, 0, 8288},         // the tallest wall slice
      {436, 100, 0, 100, 98, 240},          // a slice cut by the view's top
      {30, 100, 0, 100, 0, 30},             // shrunk
      {40000, 16000, 0, 16384, 0, 40000},   // too long to multiply
      {70000, 100, 0, 100, 69000, 1000},    // too long to multiply, far down
      {300, 100, -20, 90, 0, 300},          // beyond the picture at both ends
      {50, 7, 3, 9, 5, 45},                 // a few rows of a small picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " rows from " << c.m << " at " << c.sy);
    std::vector<Pixel> column(static_cast<std::size_t>(c.picture_rows));
    for (int y = 0; y < c.picture_rows; ++y) column[static_cast<std::size_t>(y)] = static_cast<Pixel>(y + 1);
    std::vector<Pixel> out(static_cast<std::size_t>(c.count), 0xFFFFFFFF);
    StripSampler strip(column.data(), 1, c.picture_rows, c.sy, c.first, c.n, c.m);
    Pixel* next = out.data();
    for (int done = 0; done < c.count; done += 32) next = strip.Write(next, 1, std::min(32, c.count - done));
    for (int j = 0; j < c.count; ++j) {
      const std::int64_t y = c.sy + SampledIndex(c.first + j, c.n, c.m);
      const Pixel expected = y >= 0 && y < c.picture_rows ? static_cast<Pixel>(y + 1) : kOutsidePixel;
      ASSERT_EQ(out[static_cast<std::size_t>(j)], expected) << "row " << c.first + j;
    }
  }
}

TEST(StripSampler, AColumnOutsideThePictureReadsBlack) {
  std::vector<Pixel> out(10, 0xFFFFFFFF);
  StripSampler(nullptr, 1, 100, 0, 0, 10, 100).Write(out.data(), 1, 10);
  EXPECT_EQ(out, std::vector<Pixel>(10, kOutsidePixel));
}

}  // namespace
}  // namespace mc
