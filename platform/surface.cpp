#include "platform/surface.h"

#include <algorithm>
#include <cstring>

namespace mc {

namespace {

int ClampSide(int side) { return std::clamp(side, 0, kMaxPictureSide); }

// Walks the sampling rule (2i + 1) * m / (2n) one destination pixel at a
// time with a remainder instead of a division per pixel.
class SampleStepper {
 public:
  SampleStepper(int first, int n, int m)
      : denominator_(2 * std::int64_t{n}),
        whole_step_(2 * std::int64_t{m} / denominator_),
        remainder_step_(2 * std::int64_t{m} % denominator_) {
    const std::int64_t numerator = (2 * std::int64_t{first} + 1) * m;
    index_ = numerator / denominator_;
    remainder_ = numerator % denominator_;
  }
  std::int64_t Index() const { return index_; }
  void Next() {
    index_ += whole_step_;
    remainder_ += remainder_step_;
    if (remainder_ >= denominator_) {
      ++index_;
      remainder_ -= denominator_;
    }
  }

 private:
  std::int64_t denominator_;
  std::int64_t whole_step_;
  std::int64_t remainder_step_;
  std::int64_t index_ = 0;
  std::int64_t remainder_ = 0;
};

}  // namespace

Surface::Surface(int width, int height, Pixel fill)
    : width_(ClampSide(width)),
      height_(ClampSide(height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill),
      fill_(fill) {}

void Surface::Resize(int width, int height) {
  width = ClampSide(width);
  height = ClampSide(height);
  if (width == width_ && height == height_) return;
  std::vector<Pixel> resized(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill_);
  const int keep_w = std::min(width, width_);
  const int keep_h = std::min(height, height_);
  for (int y = 0; y < keep_h; ++y)
    std::copy_n(Row(y), keep_w, resized.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
  pixels_ = std::move(resized);
  width_ = width;
  height_ = height;
}

void Surface::SetPicture(Picture picture, bool sizeToPicture) {
  background_ = std::move(picture);
  if (sizeToPicture) Resize(background_.width, background_.height);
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
  const int copy_w = std::min(width_, background_.width);
  const int copy_h = std::min(height_, background_.height);
  for (int y = 0; y < height_; ++y) {
    Pixel* row = Row(y);
    int x = 0;
    if (y < copy_h) {
      std::copy_n(background_.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(background_.width),
                  copy_w, row);
      x = copy_w;
    }
    std::fill(row + x, row + width_, fill_);
  }
}

void Surface::Fill(Pixel color) { std::fill(pixels_.begin(), pixels_.end(), color); }

ColorRef Surface::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kInvalidColor;
  return ToColorRef(pixels_[Offset(x, y)]);
}

void Surface::SetPixel(int x, int y, Pixel color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[Offset(x, y)] = color;
}

bool StretchBlt(Surface& dst, int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy,
                int sw, int sh) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return false;
  if (&dst == &src) {
    const Surface copy = src;
    return StretchBlt(dst, dx, dy, dw, dh, copy, sx, sy, sw, sh);
  }

  // The visible part of the destination rectangle, in rectangle coordinates.
  const int first_col = std::max(0, -dx);
  const int end_col = static_cast<int>(std::min<std::int64_t>(dw, std::int64_t{dst.Width()} - dx));
  const int first_row = std::max(0, -dy);
  const int end_row = static_cast<int>(std::min<std::int64_t>(dh, std::int64_t{dst.Height()} - dy));
  if (first_col >= end_col || first_row >= end_row) return true;

  constexpr Pixel kOutside = 0;  // what a read beyond the source picture gives
  SampleStepper row_sample(first_row, dh, sh);
  for (int j = first_row; j < end_row; ++j, row_sample.Next()) {
    Pixel* out = dst.Row(dy + j) + (dx + first_col);
    const std::int64_t src_y = sy + row_sample.Index();
    if (src_y < 0 || src_y >= src.Height()) {
      std::fill(out, out + (end_col - first_col), kOutside);
      continue;
    }
    const Pixel* in = src.Row(static_cast<int>(src_y));
    SampleStepper col_sample(first_col, dw, sw);
    for (int i = first_col; i < end_col; ++i, col_sample.Next()) {
      const std::int64_t src_x = sx + col_sample.Index();
      *out++ = (src_x >= 0 && src_x < src.Width()) ? in[src_x] : kOutside;
    }
  }
  return true;
}

}  // namespace mc
