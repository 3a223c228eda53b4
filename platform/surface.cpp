/*
 * Implements Surface, a pixel grid clamped in size, with a background picture and a fill colour,
 * and StretchBlt, which copies one rectangle onto another with scaling. Every write widens a dirty
 * rectangle, whether through SetPixel, DrawArea, Row, Fill, Resize or a change of background.
 * Clear restores only that rectangle, from the background where it reaches and with the fill
 * colour beyond it, then empties it. StretchBlt clips the destination, marks the visible part
 * through DrawArea and then takes one of three paths. These are a one-pixel strip sampler, exact
 * doubling (with SSE2 when built for it) or a general nearest-sample loop driven by SampleStepper.
 */
#include "platform/surface.h"

#include <algorithm>
#include <cstring>

#include "platform/sampling.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mc {

namespace {

// For example, Surface(-5, 20) becomes 0 x 20 with an empty pixel vector.
int ClampSide(int side) { return std::clamp(side, 0, kMaxPictureSide); }

}  // namespace

Surface::Surface(int width, int height, Pixel fill)
    : width_(ClampSide(width)),
      height_(ClampSide(height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill),
      fill_(fill) {}

void Surface::Resize(int width, int height) {
  width = ClampSide(width);
  height = ClampSide(height);
  // Returning early leaves the dirty area untouched when the size does not change.
  if (width == width_ && height == height_) return;
  // Area the surface gains shows what a clear would put there: the
  // background picture where it reaches, else the fill colour.
  std::vector<Pixel> resized(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill_);
  // The background goes down first and the old pixels over it. For example, resizing 4x4 to 6x3
  // with a 5x5 background gives columns 0..3 from the old image, column 4 from the background and
  // column 5 the fill colour.
  const int picture_w = std::min(width, background_.width);
  const int picture_h = std::min(height, background_.height);
  for (int y = 0; y < picture_h; ++y)
    std::copy_n(background_.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(background_.width),
                picture_w, resized.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
  const int keep_w = std::min(width, width_);
  const int keep_h = std::min(height, height_);
  for (int y = 0; y < keep_h; ++y)
    std::copy_n(Row(y), keep_w, resized.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
  pixels_ = std::move(resized);
  width_ = width;
  height_ = height;
  // Emptying the rectangle makes MarkAllDirty replace it, instead of joining it with corners from
  // the old size.
  dirty_x1_ = 0;  // the old area means nothing at the new size
  MarkAllDirty();
}

void Surface::SetPicture(Picture picture, bool sizeToPicture) {
  background_ = std::move(picture);
  if (sizeToPicture) Resize(background_.width, background_.height);
  // Marking everything dirty makes the following Clear repaint the whole surface from the new
  // background, even when the size did not change.
  MarkAllDirty();
  Clear();
}

Picture Surface::CurrentImage() const {
  Picture image;
  image.width = width_;
  image.height = height_;
  image.pixels = pixels_;
  return image;
}

void Surface::Clear() {
  // Outside the dirty area every pixel already shows what a clear puts there.
  if (dirty_x0_ >= dirty_x1_) return;
  // Clamped to the current size, so the row loop never leaves the pixel vector.
  const int x0 = std::max(dirty_x0_, 0), x1 = std::min(dirty_x1_, width_);
  const int y0 = std::max(dirty_y0_, 0), y1 = std::min(dirty_y1_, height_);
  // Reset before restoring: afterwards every pixel matches what a clear shows.
  dirty_x0_ = dirty_y0_ = dirty_x1_ = dirty_y1_ = 0;
  const int copy_w = std::min(width_, background_.width);
  const int copy_h = std::min(height_, background_.height);
  for (int y = y0; y < y1; ++y) {
    Pixel* row = pixels_.data() + Offset(0, y);
    int x = x0;
    // For example, dirty columns 2..10 with a picture 6 wide copy columns 2..5 and fill columns
    // 6..9.
    if (y < copy_h && x < copy_w) {
      const int end = std::min(x1, copy_w);
      std::copy_n(background_.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(background_.width) + x,
                  end - x, row + x);
      x = end;
    }
    if (x < x1) std::fill(row + x, row + x1, fill_);
  }
}

void Surface::Fill(Pixel color) {
  std::fill(pixels_.begin(), pixels_.end(), color);
  // The fill can differ from what Clear restores, so the whole surface becomes dirty.
  MarkAllDirty();
}

ColorRef Surface::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kInvalidColor;
  return ToColorRef(pixels_[Offset(x, y)]);
}

void Surface::SetPixel(int x, int y, Pixel color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[Offset(x, y)] = color;
  // Only that one pixel joins the dirty area.
  MarkDirty(x, y, x + 1, y + 1);
}

namespace {

constexpr Pixel kOutside = kOutsidePixel;

// The visible part of a destination rectangle, in rectangle coordinates:
// columns first_col to end_col - 1 and rows first_row to end_row - 1.
struct Visible {
  // Counted from the destination rectangle's top-left corner, not from the surface's.
  int first_col, end_col, first_row, end_row;
  bool Empty() const { return first_col >= end_col || first_row >= end_row; }
};

// One-pixel-wide strips: a column of the source sampled down the rows.
void CopyStrip(Pixel* out, std::size_t stride, const Visible& v, int dh, const Surface& src, int sx, int sy,
               int sh) {
  // A column left or right of the source hands the sampler a null row pointer instead of a row.
  const bool inside = sx >= 0 && sx < src.Width();
  StripSampler strip(inside ? src.Row(0) + sx : nullptr, static_cast<std::size_t>(src.Width()), src.Height(), sy,
                     v.first_row, dh, sh);
  strip.Write(out, stride, v.end_row - v.first_row);
}

// Exact doubling on both axes: destination (i, j) shows source (i / 2, j / 2).
// Returns false (nothing done) when some visible pixel would read beyond the
// source, for the general path to handle.
bool CopyDoubled(Pixel* out, std::size_t stride, const Visible& v, const Surface& src, int sx, int sy) {
  // Computed in 64 bits so that sx plus a column cannot overflow. For example, columns 3..9 read
  // source columns sx+1..sx+4.
  const std::int64_t src_x0 = std::int64_t{sx} + v.first_col / 2;
  const std::int64_t src_x1 = std::int64_t{sx} + (v.end_col - 1) / 2;
  const std::int64_t src_y0 = std::int64_t{sy} + v.first_row / 2;
  const std::int64_t src_y1 = std::int64_t{sy} + (v.end_row - 1) / 2;
  if (src_x0 < 0 || src_x1 >= src.Width() || src_y0 < 0 || src_y1 >= src.Height()) return false;
  for (int j = v.first_row; j < v.end_row;) {
    // Rows j and j + 1 (when visible and of the same source row) are equal:
    // both are written in one pass.
    const bool pair = (j & 1) == 0 && j + 1 < v.end_row;
    Pixel* o0 = out;
    // When unpaired, o1 aliases o0, so the second write lands on the same row.
    Pixel* o1 = pair ? out + stride : out;
    const Pixel* in = src.Row(sy + j / 2) + sx;
    int i = v.first_col;
    std::size_t k = 0;  // offset from the first visible column
    // An odd first column is the second half of a doubled source pixel. Writing it alone aligns
    // the loops below on pairs.
    if (i & 1) {
      o0[k] = o1[k] = in[i / 2];
      ++i, ++k;
    }
    const Pixel* from = in + i / 2;
#if defined(__SSE2__)
    // Four source pixels are read at a time. unpacklo gives 0,0,1,1 and unpackhi gives 2,2,3,3,
    // and the bound keeps all four within the checked source columns.
    for (; i + 8 <= v.end_col; i += 8, from += 4, k += 8) {  // four pixels, each twice, on both rows
      const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
      const __m128i lo = _mm_unpacklo_epi32(four, four);
      const __m128i hi = _mm_unpackhi_epi32(four, four);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o0 + k), lo);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o0 + k + 4), hi);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o1 + k), lo);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o1 + k + 4), hi);
    }
#endif
    // Pairs left after the SSE2 loop, or all pairs without SSE2.
    for (; i + 1 < v.end_col; i += 2, ++from, k += 2) o0[k] = o0[k + 1] = o1[k] = o1[k + 1] = *from;
    // A last odd column holds only the first half of its source pixel.
    if (i < v.end_col) o0[k] = o1[k] = in[i / 2];
    const int rows = pair ? 2 : 1;
    j += rows;
    out += rows * stride;
  }
  return true;
}

}  // namespace

bool StretchBlt(Surface& dst, int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy,
                int sw, int sh) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return false;
  // The source is copied first, so rectangles that overlap on one surface never read pixels
  // already written by this call.
  if (&dst == &src) {
    const Surface copy = src;
    return StretchBlt(dst, dx, dy, dw, dh, copy, sx, sy, sw, sh);
  }

  Visible v;
  v.first_col = std::max(0, -dx);
  // 64-bit arithmetic keeps Width() - dx from overflowing when dx is very negative.
  v.end_col = static_cast<int>(std::min<std::int64_t>(dw, std::int64_t{dst.Width()} - dx));
  v.first_row = std::max(0, -dy);
  v.end_row = static_cast<int>(std::min<std::int64_t>(dh, std::int64_t{dst.Height()} - dy));
  // A blit clipped away entirely still reports true, unlike one with a zero or negative size.
  if (v.Empty()) return true;

  const std::size_t stride = static_cast<std::size_t>(dst.Width());
  // Only the visible area is marked dirty, and out points at its first pixel.
  Pixel* out = dst.DrawArea(dy + v.first_row, dx + v.first_col, dx + v.end_col, dy + v.end_row) +
               (dx + v.first_col);

  if (dw == 1 && sw == 1) {
    CopyStrip(out, stride, v, dh, src, sx, sy, sh);
    return true;
  }
  // Checked in 64 bits so that 2 * sw cannot overflow. When CopyDoubled refuses, the general loop
  // below handles the blit.
  if (std::int64_t{dw} == 2 * std::int64_t{sw} && std::int64_t{dh} == 2 * std::int64_t{sh} &&
      CopyDoubled(out, stride, v, src, sx, sy))
    return true;

  // Starting the stepper at the first visible column keeps clipping from shifting the sampling. A
  // copy is taken for each row.
  const SampleStepper first_col_sample(v.first_col, dw, sw);
  SampleStepper row_sample(v.first_row, dh, sh);
  const int cols = v.end_col - v.first_col;
  for (int j = v.first_row; j < v.end_row; ++j, row_sample.Next(), out += stride) {
    const std::int64_t src_y = sy + row_sample.Index();
    // A row sampled outside the source is filled whole with kOutside.
    if (src_y < 0 || src_y >= src.Height()) {
      std::fill(out, out + cols, kOutside);
      continue;
    }
    const Pixel* in = src.Row(static_cast<int>(src_y));
    SampleStepper col_sample = first_col_sample;
    Pixel* o = out;
    for (int i = 0; i < cols; ++i, col_sample.Next()) {
      const std::int64_t src_x = sx + col_sample.Index();
      *o++ = (src_x >= 0 && src_x < src.Width()) ? in[src_x] : kOutside;
    }
  }
  return true;
}

}  // namespace mc
