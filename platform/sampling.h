#pragma once
// The stretch copy's sampling rule, written once: destination pixel i of a
// span of n shows source pixel (2i + 1) m / (2n) of a span of m, the one
// under the destination pixel's centre. StretchBlt samples both axes by it,
// and the renderer writes its wall slices by it without going through
// StretchBlt, so both take it from here.

#include <cstddef>
#include <cstdint>

#include "platform/picture.h"

namespace mc {

// What a read beyond the source picture gives.
inline constexpr Pixel kOutsidePixel = 0;

// The source pixel that destination pixel i of a span of n shows, of a span of m.
constexpr std::int64_t SampledIndex(std::int64_t i, std::int64_t n, std::int64_t m) {
  return (2 * i + 1) * m / (2 * n);
}

// Walks SampledIndex one destination pixel at a time, from pixel `first`
// on, with a remainder instead of a division per pixel.
class SampleStepper {
 public:
  SampleStepper() = default;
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
  std::int64_t denominator_ = 1;
  std::int64_t whole_step_ = 0;
  std::int64_t remainder_step_ = 0;
  std::int64_t index_ = 0;
  std::int64_t remainder_ = 0;
};

// A one-pixel-wide strip of a picture stretched over a span of destination
// rows: rows sy to sy + m - 1 of one picture column over n rows, read from
// destination row `first` on, a few rows at a time if need be (the
// renderer writes its slices a band of rows at a time). Rows outside the
// picture, and a column outside it (no `column`), read as black.
//
// Every wall slice of every frame goes through here, so a row costs a
// multiplication instead of a division: with N = (2j + 1) m and D = 2n,
// floor(N / D) = (N x ceil(2^48 / D)) >> 48 exactly while N x D < 2^48 (the
// product's error is below N / 2^48 < 1 / D), and N x ceil(2^48 / D) stays
// below 2^64 while m < 2^15. Spans beyond that (no wall slice comes near)
// divide.
class StripSampler {
 public:
  StripSampler() = default;
  // `column`: the picture's row 0 at the strip's x, rows `stride` apart,
  // `picture_rows` of them; null when the strip's x is outside the picture.
  StripSampler(const Pixel* column, std::size_t stride, int picture_rows, int sy, int first, int n, int m)
      : column_(column),
        stride_(stride),
        picture_rows_(picture_rows),
        sy_(sy),
        inside_(column != nullptr && sy >= 0 && std::int64_t{sy} + m <= picture_rows),
        numerator_((2 * static_cast<std::uint64_t>(first) + 1) * static_cast<std::uint64_t>(m)),
        numerator_step_(2 * static_cast<std::uint64_t>(m)),
        row_(first),
        n_(n),
        m_(m) {
    const std::uint64_t d = 2 * static_cast<std::uint64_t>(n);
    const std::uint64_t largest_numerator = (2 * static_cast<std::uint64_t>(n) + 1) * static_cast<std::uint64_t>(m);
    if (m < (1 << 15) && largest_numerator < (kOne >> 16) && largest_numerator * d < kOne)
      reciprocal_ = (kOne + d - 1) / d;
  }

  // Writes the next `count` destination rows, `out_stride` pixels apart,
  // and returns where the row after them goes.
  Pixel* Write(Pixel* out, std::size_t out_stride, int count) {
    if (reciprocal_ == 0) {  // a span too long for the multiplication
      for (int j = 0; j < count; ++j, out += out_stride, ++row_) *out = Read(sy_ + SampledIndex(row_, n_, m_));
      return out;
    }
    std::uint64_t n = numerator_;
    if (inside_) {
      const Pixel* from = column_ + static_cast<std::size_t>(sy_) * stride_;
      for (int j = 0; j < count; ++j, out += out_stride, n += numerator_step_)
        *out = from[static_cast<std::size_t>((n * reciprocal_) >> kShift) * stride_];
    } else {
      for (int j = 0; j < count; ++j, out += out_stride, n += numerator_step_)
        *out = Read(sy_ + static_cast<std::int64_t>((n * reciprocal_) >> kShift));
    }
    numerator_ = n;
    return out;
  }

 private:
  static constexpr int kShift = 48;
  static constexpr std::uint64_t kOne = std::uint64_t{1} << kShift;

  Pixel Read(std::int64_t y) const {
    return (column_ != nullptr && y >= 0 && y < picture_rows_) ? column_[static_cast<std::size_t>(y) * stride_]
                                                               : kOutsidePixel;
  }

  const Pixel* column_ = nullptr;
  std::size_t stride_ = 0;
  std::int64_t picture_rows_ = 0;
  std::int64_t sy_ = 0;
  bool inside_ = false;          // every row the strip reads is inside the picture
  std::uint64_t numerator_ = 0;  // N of the next row
  std::uint64_t numerator_step_ = 0;
  std::uint64_t reciprocal_ = 0;  // ceil(2^48 / D), or 0 to divide
  std::int64_t row_ = 0;          // the next row, when dividing
  int n_ = 1;
  int m_ = 0;
};

}  // namespace mc
