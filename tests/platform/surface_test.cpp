/*
 * Tests Surface's pixel access, background, fill colour, clear and resize, and StretchBlt's
 * nearest-pixel sampling, clipping, reads beyond the source and refusal of empty rectangles.
 * Sources are built by Numbered, so every destination pixel tells through SourceX and SourceY
 * which source pixel it was copied from. NaiveStretchBlt restates the sampling rule pixel by
 * pixel, and random cases compare StretchBlt with it. A random run of drawing, resizing and
 * background changes checks that each Clear gives exactly what a fresh surface with the same
 * background and fill colour shows.
 */
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <random>

namespace mc {
namespace {

// A source whose pixel (x, y) is unique: x in the low bits, y above.
Surface Numbered(int width, int height) {
  // Pixel (x, y) holds y * 1000 + x + 1; for example (3, 2) holds 2004. The + 1 keeps every pixel
  // non-zero, so it never looks like the black that reads beyond a source give, and the coding
  // holds only while the width stays under 1000.
  Surface s(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s.SetPixel(x, y, static_cast<Pixel>(y * 1000 + x + 1));
  return s;
}
// Undoes Numbered: 2004 - 1 = 2003 gives x 3 and y 2.
int SourceX(Pixel p) { return static_cast<int>(p - 1) % 1000; }
int SourceY(Pixel p) { return static_cast<int>(p - 1) / 1000; }

TEST(Surface, GetPixelAnswersRedInTheLowByteAndInvalidOutside) {
  Surface s(4, 3);
  s.SetPixel(1, 2, MakePixel(0x12, 0x34, 0x56));
  // MakePixel(0x12, 0x34, 0x56) reads back as 0x563412, with the first argument in the low byte.
  EXPECT_EQ(s.GetPixel(1, 2), 0x563412u);
  EXPECT_EQ(s.GetPixel(0, 0), 0u);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}}) EXPECT_EQ(s.GetPixel(x, y), kInvalidColor);
}

TEST(Surface, ClearRestoresTheBackgroundAndFillsBeyondIt) {
  Surface s(5, 4);
  s.SetFillColor(0xABCDEF);
  s.SetPicture(Picture(3, 2, 0x111111), false);
  EXPECT_EQ(s.Width(), 5);  // a surface that keeps its size
  // Fill paints over everything, yet the following Clear brings back the picture in the top-left 3
  // x 2 and the fill colour 0xABCDEF everywhere else, so Fill never changes the fill colour.
  s.Fill(0x999999);
  s.Clear();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(s.Row(y)[x], (x < 3 && y < 2) ? 0x111111u : 0xABCDEFu) << x << "," << y;
}

TEST(Surface, SizesItselfToAPictureWhenAsked) {
  Surface s(10, 10);
  s.SetPicture(Picture(7, 3, 0x222222), true);
  EXPECT_EQ(s.Width(), 7);
  EXPECT_EQ(s.Height(), 3);
  EXPECT_EQ(s.Row(2)[6], 0x222222u);
}

TEST(Surface, CurrentImageBecomesTheNewBackground) {
  Surface s(4, 4);
  s.SetPicture(Picture(4, 4, 0x010101), false);
  s.SetPixel(2, 2, 0x777777);
  // The background becomes a snapshot that includes the pixel set at (2, 2), and Clear restores
  // that snapshot after Fill has wiped it.
  s.SetBackground(s.CurrentImage());
  s.Fill(0);
  s.Clear();
  EXPECT_EQ(s.Row(2)[2], 0x777777u);
  EXPECT_EQ(s.Row(0)[0], 0x010101u);
}

TEST(Surface, ResizeKeepsWhatFits) {
  Surface s = Numbered(4, 4);
  s.SetFillColor(0x5);
  // At 6 x 2, pixel (3, 1) keeps its value 1004, and the columns that are new take the fill colour
  // 0x5.
  s.Resize(6, 2);
  EXPECT_EQ(s.Row(1)[3], 1000u + 4);
  EXPECT_EQ(s.Row(1)[5], 0x5u);
  // A negative width clamps to 0 and an oversized height to kMaxPictureSide.
  s.Resize(-3, 1 << 20);
  EXPECT_EQ(s.Width(), 0);
  EXPECT_EQ(s.Height(), kMaxPictureSide);
}

TEST(StretchBlt, SamplesTheNearestSourcePixelOnEachAxis) {
  // Each case: source span m onto destination span n, and the source index
  // expected for every destination index.
  struct Case { int m, n; std::vector<int> expected; };
  // Destination index i reads source index (2i + 1) * m / (2n); for 100 onto 4, i = 0 gives 100 /
  // 8 = 12 and i = 1 gives 300 / 8 = 37.
  const Case cases[] = {
      {3, 3, {0, 1, 2}},               // copy
      {2, 4, {0, 0, 1, 1}},            // doubled
      {2, 5, {0, 0, 1, 1, 1}},         // grown unevenly: (2i + 1) * 2 / 10
      {4, 2, {1, 3}},                  // halved: centres of the pairs
      {5, 2, {1, 3}},
      {100, 4, {12, 37, 62, 87}},      // a distant wall strip
      {100, 1, {50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.m << " onto " << c.n);
    // Square surfaces let one case check both the columns (x) and the rows (y).
    Surface src = Numbered(c.m, c.m);
    Surface dst(c.n, c.n);
    ASSERT_TRUE(StretchBlt(dst, 0, 0, c.n, c.n, src, 0, 0, c.m, c.m));
    for (int i = 0; i < c.n; ++i) {
      EXPECT_EQ(SourceX(dst.Row(0)[i]), c.expected[static_cast<std::size_t>(i)]) << "column " << i;
      EXPECT_EQ(SourceY(dst.Row(i)[0]), c.expected[static_cast<std::size_t>(i)]) << "row " << i;
    }
  }
}

TEST(StretchBlt, ClippingKeepsTheRowsWhereTheUnclippedCopyPutsThem) {
  // A one-pixel strip of 100 rows stretched over 436 rows from y = -98 into
  // a 240-row view: row 120 is slice row 218, the middle of the strip.
  struct Case { int dy, dh; };
  const Case cases[] = {{-98, 436}, {-4024, 8288}, {-2, 244}, {2, 236}, {100, 300}};
  Surface strip = Numbered(500, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dy " << c.dy << " dh " << c.dh);
    Surface view(320, 240, 0xFFFFFFFF);
    ASSERT_TRUE(StretchBlt(view, 7, c.dy, 1, c.dh, strip, 250, 0, 1, 100));
    for (int y = 0; y < 240; ++y) {
      const Pixel p = view.Row(y)[7];
      // j counts rows from the top of the unclipped span, so the expected row matches no clipping
      // at all; for dy -4024 and dh 8288, row 0 is j 4024, and 8049 * 100 / 16576 = 48.
      const long j = y - c.dy;
      if (j < 0 || j >= c.dh) {
        EXPECT_EQ(p, 0xFFFFFFFFu) << "row " << y;
      } else {
        EXPECT_EQ(SourceX(p), 250);
        EXPECT_EQ(SourceY(p), (2 * j + 1) * 100 / (2 * c.dh)) << "row " << y;
      }
      // The copy is one pixel wide, so the columns on either side must stay untouched.
      EXPECT_EQ(view.Row(y)[6], 0xFFFFFFFFu);
      EXPECT_EQ(view.Row(y)[8], 0xFFFFFFFFu);
    }
  }
  Surface view(320, 240);
  StretchBlt(view, 0, -98, 1, 436, strip, 50, 0, 1, 100);
  EXPECT_EQ(SourceY(view.Row(120)[0]), 50);
}

TEST(StretchBlt, ClipsOnTheLeftAndRightAndOffTheSurfaceEntirely) {
  Surface src = Numbered(10, 10);
  Surface dst(4, 4, 0xFFFFFFFF);
  // With dx -3 the left three columns fall off the surface, and since 10 onto 10 is one to one,
  // column x shows source column x + 3.
  ASSERT_TRUE(StretchBlt(dst, -3, 0, 10, 1, src, 0, 0, 10, 1));
  for (int x = 0; x < 4; ++x) EXPECT_EQ(SourceX(dst.Row(0)[x]), x + 3);
  EXPECT_EQ(dst.Row(1)[0], 0xFFFFFFFFu);
  // A copy that lands wholly off the surface still returns true; only empty rectangles return
  // false.
  EXPECT_TRUE(StretchBlt(dst, 10, 10, 5, 5, src, 0, 0, 5, 5));  // nothing visible
  EXPECT_TRUE(StretchBlt(dst, -20, -20, 5, 5, src, 0, 0, 5, 5));
  EXPECT_EQ(dst.Row(3)[3], 0xFFFFFFFFu);
}

TEST(StretchBlt, ReadsBeyondTheSourceAreBlack) {
  Surface small(200, 50, 0x777777);  // a wall picture smaller than 500 x 100
  Surface dst(3, 100, 0xFFFFFFFF);
  // Column 450 lies past the source's width of 200, so every row reads black, as the negative sx
  // and sy of the third copy do.
  ASSERT_TRUE(StretchBlt(dst, 0, 0, 1, 100, small, 450, 0, 1, 100));
  // Column 150 is inside the source, but rows 50 to 99 lie past its height and read black.
  ASSERT_TRUE(StretchBlt(dst, 1, 0, 1, 100, small, 150, 0, 1, 100));
  ASSERT_TRUE(StretchBlt(dst, 2, 0, 1, 100, small, -1, -5, 1, 10));
  for (int y = 0; y < 100; ++y) {
    EXPECT_EQ(dst.Row(y)[0], 0u);
    EXPECT_EQ(dst.Row(y)[1], y < 50 ? 0x777777u : 0u) << y;
    EXPECT_EQ(dst.Row(y)[2], 0u);
  }
}

TEST(StretchBlt, EmptyRectanglesDrawNothing) {
  Surface src = Numbered(4, 4);
  Surface dst(4, 4, 0x3);
  // A zero or negative side on either rectangle makes StretchBlt return false and leave the
  // destination as it was.
  for (auto [dw, dh, sw, sh] : {std::tuple{0, 4, 4, 4}, {4, 0, 4, 4}, {4, 4, 0, 4}, {4, 4, 4, -1}, {-4, 4, 4, 4}})
    EXPECT_FALSE(StretchBlt(dst, 0, 0, dw, dh, src, 0, 0, sw, sh));
  EXPECT_EQ(dst.Row(0)[0], 0x3u);
}

TEST(StretchBlt, DoublingPutsEachPixelInATwoByTwoBlock) {
  Surface src = Numbered(320, 240);
  Surface window(640, 480);
  // Destination 2k reads (4k + 1) * 320 / 1280 = k, and 2k + 1 reads (4k + 3) / 4 = k, so each
  // source pixel fills a 2 x 2 block.
  ASSERT_TRUE(StretchBlt(window, 0, 0, 640, 480, src, 0, 0, 320, 240));
  for (int j = 0; j < 240; ++j)
    for (int i = 0; i < 320; ++i) {
      const Pixel p = src.Row(j)[i];
      ASSERT_EQ(window.Row(2 * j)[2 * i], p);
      ASSERT_EQ(window.Row(2 * j)[2 * i + 1], p);
      ASSERT_EQ(window.Row(2 * j + 1)[2 * i], p);
      ASSERT_EQ(window.Row(2 * j + 1)[2 * i + 1], p);
    }
}

// The sampling rule written out pixel by pixel, with no fast path.
void NaiveStretchBlt(Surface& dst, int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy, int sw,
                     int sh) {
  for (int j = 0; j < dh; ++j)
    for (int i = 0; i < dw; ++i) {
      const int x = dx + i, y = dy + j;
      if (x < 0 || y < 0 || x >= dst.Width() || y >= dst.Height()) continue;
      // The products are taken in 64 bits, so long spans such as 8288 rows cannot overflow; a
      // sample outside the source gives 0.
      const std::int64_t u = sx + (2 * std::int64_t{i} + 1) * sw / (2 * std::int64_t{dw});
      const std::int64_t v = sy + (2 * std::int64_t{j} + 1) * sh / (2 * std::int64_t{dh});
      const bool inside = u >= 0 && v >= 0 && u < src.Width() && v < src.Height();
      dst.SetPixel(x, y, inside ? src.Row(static_cast<int>(v))[u] : 0);
    }
}

TEST(StretchBlt, EveryPathEqualsThePlainRule) {
  // Strips (width 1), exact doubling and everything else, clipped or not,
  // reading inside or beyond the source.
  std::mt19937 rng(5);
  const Surface src = Numbered(37, 29);
  auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int i = 0; i < 3000; ++i) {
    int sw = any(1, 12), sh = any(1, 40), dw = any(1, 30), dh = any(1, 90);
    // Cases 0 and 2 are one-pixel-wide strips, case 2 stretched to at least the source's height;
    // case 1 is exact doubling; the rest are any size.
    switch (i % 4) {
      case 0: sw = dw = 1; break;
      case 1: dw = 2 * sw; dh = 2 * sh; break;
      case 2: sw = dw = 1; dh = any(sh, 200); break;
      default: break;
    }
    const int sx = any(-4, 40), sy = any(-4, 32), dx = any(-20, 25), dy = any(-60, 25);
    SCOPED_TRACE(testing::Message() << "src " << sx << "," << sy << " " << sw << "x" << sh << " onto " << dx << ","
                                    << dy << " " << dw << "x" << dh);
    // Both start all 0xFFFFFFFF, so comparing whole images also catches any pixel written outside
    // the clip.
    Surface fast(23, 31, 0xFFFFFFFF);
    Surface plain(23, 31, 0xFFFFFFFF);
    ASSERT_TRUE(StretchBlt(fast, dx, dy, dw, dh, src, sx, sy, sw, sh));
    NaiveStretchBlt(plain, dx, dy, dw, dh, src, sx, sy, sw, sh);
    ASSERT_EQ(fast.CurrentImage(), plain.CurrentImage());
  }
}

TEST(Surface, ClearRestoresEverythingDrawnSinceTheLastClear) {
  // Whatever was written, and however, the next clear shows exactly the
  // background and fill, as a clear of the whole surface would.
  std::mt19937 rng(3);
  auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Picture background(9, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x) background.At(x, y) = static_cast<Pixel>(100 + 10 * y + x);
  Surface s(16, 12);
  s.SetFillColor(0x77);
  s.SetPicture(background, false);
  const Surface src = Numbered(20, 20);
  // What a clear must give: a new surface of the current size, fill colour and background.
  auto expected = [&] {
    Surface reference(s.Width(), s.Height());
    reference.SetFillColor(s.FillColor());
    reference.SetPicture(s.Background(), false);
    return reference.CurrentImage();
  };
  for (int i = 0; i < 500; ++i) {
    // Besides SetPixel and StretchBlt, case 3 writes straight through Row, and the next Clear must
    // undo that write as well.
    switch (any(0, 7)) {
      case 0: s.SetPixel(any(-2, 17), any(-2, 13), 0x1); break;
      case 1: StretchBlt(s, any(-5, 16), any(-30, 12), 1, any(1, 60), src, any(0, 19), 0, 1, 20); break;
      case 2: StretchBlt(s, any(-5, 16), any(-5, 12), any(1, 20), any(1, 20), src, 0, 0, any(1, 20), any(1, 20)); break;
      case 3: s.Row(any(0, s.Height() - 1))[any(0, s.Width() - 1)] = 0x2; break;
      case 4: s.SetFillColor(static_cast<Pixel>(any(0, 3))); break;
      case 5: {
        Picture other(any(1, 20), any(1, 20), static_cast<Pixel>(any(0, 1000)));
        s.SetBackground(other);
        break;
      }
      case 6: s.Fill(0x3); break;
      default: s.Resize(any(8, 20), any(8, 20)); break;
    }
    // About one step in three is followed by a Clear.
    if (any(0, 2) == 0) {
      s.Clear();
      ASSERT_EQ(s.CurrentImage(), expected()) << "step " << i;
    }
  }
  s.Clear();
  // A second Clear straight after the first must change nothing.
  s.Clear();
  EXPECT_EQ(s.CurrentImage(), expected());
}

}  // namespace
}  // namespace mc
