#include "platform/screen_scale.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/surface.h"
#include "platform/rect.h"

namespace mc {

namespace {

// Division that rounds toward minus infinity: a click one pixel left of the
// picture is column -1, not column 0.
long long FloorDivide(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// One source row enlarged along x by a whole factor. Small factors are
// template arguments so that the compiler writes the inner loop itself;
// from 4 up, each pixel is written as whole 4-pixel stores, the last
// running up to 3 pixels past its block (the next block, or the slack
// kWideRowSlack leaves after the row, takes them).
constexpr std::size_t kWideRowSlack = 3;

template <int kFactor>
void WidenRow(const Pixel* in, int width, Pixel* out) {
  for (int x = 0; x < width; ++x)
    for (int i = 0; i < kFactor; ++i) out[x * kFactor + i] = in[x];
}

void WidenRow(const Pixel* in, int width, int factor, Pixel* out) {
  switch (factor) {
    case 1: std::memcpy(out, in, static_cast<std::size_t>(width) * sizeof(Pixel)); return;
    case 2: return WidenRow<2>(in, width, out);
    case 3: return WidenRow<3>(in, width, out);
    default: break;
  }
#if defined(__SSE2__)
  for (int x = 0; x < width; ++x) {
    const __m128i pixel = _mm_set1_epi32(static_cast<int>(in[x]));
    Pixel* block = out + static_cast<std::ptrdiff_t>(x) * factor;
    for (int i = 0; i < factor; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(block + i), pixel);
  }
#else
  for (int x = 0; x < width; ++x) std::fill_n(out + static_cast<std::ptrdiff_t>(x) * factor, factor, in[x]);
#endif
}

// Copies `count` pixels to the screen's memory with stores that go around
// the cache: the game never reads them back, and an ordinary store first
// reads each line in, which on a 4K screen doubles the frame's memory
// traffic. The caller fences once after the last row.
void StreamRow(Pixel* to, const Pixel* from, std::size_t count) {
#if defined(__SSE2__)
  std::size_t x = 0;
  for (; x < count && reinterpret_cast<std::uintptr_t>(to + x) % 16 != 0; ++x) to[x] = from[x];
  for (; x + 4 <= count; x += 4)
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + x), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)));
  for (; x < count; ++x) to[x] = from[x];
#else
  std::memcpy(to, from, count * sizeof(Pixel));
#endif
}

// The output written, as rectangles: rows written one after another
// join into one run, as wide as the widest of them.
class Written {
 public:
  void Add(int x, int end_x, int y, int end_y) {
    if (!rects_.empty() && rects_.back().Bottom() == y) {
      Rect& last = rects_.back();
      const int left = std::min(last.x, x), right = std::max(last.Right(), end_x);
      last = {left, last.y, right - left, end_y - last.y};
      return;
    }
    rects_.push_back({x, y, end_x - x, end_y - y});
  }
  std::vector<Rect> Take() { return std::move(rects_); }

 private:
  std::vector<Rect> rects_;
};

// The columns of row `y` to write: all of them, or those that changed.
ColumnSpan ToWrite(const PictureChanges* changed, int y, int width) {
  return changed ? (*changed)[static_cast<std::size_t>(y)] : ColumnSpan{0, width};
}

std::vector<Rect> ScaleByWholeFactor(const Surface& picture, int width, int height, int factor, Pixel* out,
                                     std::size_t out_pitch, const PictureChanges* changed) {
  const std::size_t out_width = static_cast<std::size_t>(width) * static_cast<std::size_t>(factor);
  // Each row is widened once into the cache and streamed to every row of
  // its block.
  std::vector<Pixel> wide(out_width + kWideRowSlack);
  Written written;
  for (int y = 0; y < height; ++y) {
    const ColumnSpan span = ToWrite(changed, y, width);
    if (span.Empty()) continue;
    const std::size_t left = static_cast<std::size_t>(span.first) * static_cast<std::size_t>(factor);
    const std::size_t count = static_cast<std::size_t>(span.end - span.first) * static_cast<std::size_t>(factor);
    WidenRow(picture.Row(y) + span.first, span.end - span.first, factor, wide.data() + left);
    Pixel* first = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(factor) * out_pitch + left;
    for (int i = 0; i < factor; ++i) StreamRow(first + static_cast<std::size_t>(i) * out_pitch, wide.data() + left, count);
    written.Add(span.first * factor, span.end * factor, y * factor, (y + 1) * factor);
  }
#if defined(__SSE2__)
  _mm_sfence();
#endif
  return written.Take();
}

// How one axis of a fitted picture is sampled. Enlarged twice or more,
// output pixel i covers the source span [i * m / n, (i + 1) * m / n): one
// source pixel, or two side by side, and one that covers two is the single
// blended pixel where their blocks meet, mixed by how much of it each
// covers (in 256ths); every source pixel keeps a block of at least one
// whole pixel. Enlarged less than twice there is no room for a seam beside
// every block, so each output pixel shows the nearest source pixel, as
// StretchBlt samples: blocks of one or two whole pixels, nothing blended.
struct Tap {
  int first = 0, second = 0;
  unsigned weight = 0;  // of `second`, 0 to 255
};

std::vector<Tap> AxisTaps(int m, int n) {
  std::vector<Tap> taps(static_cast<std::size_t>(n));
  const bool seams = n >= 2 * m;
  for (int i = 0; i < n; ++i) {
    Tap& tap = taps[static_cast<std::size_t>(i)];
    if (!seams) {
      tap.first = tap.second = static_cast<int>((2 * static_cast<long long>(i) + 1) * m / (2 * static_cast<long long>(n)));
      continue;
    }
    const long long start = static_cast<long long>(i) * m, end = start + m;  // in 1/n of a source pixel
    tap.first = static_cast<int>(start / n);
    tap.second = static_cast<int>((end - 1) / n);
    if (tap.second != tap.first)
      tap.weight = static_cast<unsigned>((end - static_cast<long long>(tap.second) * n) * 256 / m);
  }
  return taps;
}

// `a` and `b` mixed, `weight` 256ths of `b`: red and blue in one multiply,
// green in another.
Pixel Mix(Pixel a, Pixel b, unsigned weight) {
  const unsigned keep = 256 - weight;
  const Pixel red_blue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
  const Pixel green = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
  return red_blue | green;
}

// The output columns that show any of the source columns [first, end).
ColumnSpan OutputColumns(const std::vector<Tap>& taps, ColumnSpan source) {
  const auto from = std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return t.second < source.first; });
  const auto to = std::partition_point(from, taps.end(), [&](const Tap& t) { return t.first < source.end; });
  return {static_cast<int>(from - taps.begin()), static_cast<int>(to - taps.begin())};
}

std::vector<Rect> ScaleToFit(const Surface& picture, int width, int height, int out_width, int out_height,
                             Pixel* out, std::size_t out_pitch, const PictureChanges* changed) {
  const std::vector<Tap> columns = AxisTaps(width, out_width), rows = AxisTaps(height, out_height);
  // Each source row enlarged along x once, kept while the rows below use it.
  std::vector<Pixel> wide(static_cast<std::size_t>(out_width) * 2);
  int wide_row[2] = {-1, -1};
  const auto widened = [&](int y) -> const Pixel* {
    Pixel* slot = wide.data() + static_cast<std::size_t>(y & 1) * static_cast<std::size_t>(out_width);
    if (wide_row[y & 1] != y) {
      const Pixel* in = picture.Row(y);
      for (int x = 0; x < out_width; ++x) {
        const Tap& t = columns[static_cast<std::size_t>(x)];
        slot[x] = t.weight ? Mix(in[t.first], in[t.second], t.weight) : in[t.first];
      }
      wide_row[y & 1] = y;
    }
    return slot;
  };
  Written written;
  for (int y = 0; y < out_height; ++y) {
    const Tap& t = rows[static_cast<std::size_t>(y)];
    ColumnSpan source = ToWrite(changed, t.first, width);
    if (t.weight) {
      const ColumnSpan lower = ToWrite(changed, t.second, width);
      if (source.Empty()) source = lower;
      else if (!lower.Empty()) source = {std::min(source.first, lower.first), std::max(source.end, lower.end)};
    }
    if (source.Empty()) continue;
    const ColumnSpan span = OutputColumns(columns, source);
    written.Add(span.first, span.end, y, y + 1);
    Pixel* line = out + static_cast<std::size_t>(y) * out_pitch;
    const Pixel* upper = widened(t.first);
    if (!t.weight) {
      std::memcpy(line + span.first, upper + span.first, static_cast<std::size_t>(span.end - span.first) * sizeof(Pixel));
      continue;
    }
    const Pixel* lower = widened(t.second);
    for (int x = span.first; x < span.end; ++x) line[x] = Mix(upper[x], lower[x], t.weight);
  }
  return written.Take();
}

}  // namespace

Placement PlacePicture(int width, int height, int screen_width, int screen_height, ScaleRule rule) {
  Placement p;
  p.width = width;
  p.height = height;
  if (width <= 0 || height <= 0) return p;
  if (rule == ScaleRule::kWhole || screen_width < width || screen_height < height) {
    const int factor = std::max(1, std::min(screen_width / width, screen_height / height));
    p.rect.w = width * factor;
    p.rect.h = height * factor;
  } else if (static_cast<long long>(screen_width) * height <= static_cast<long long>(screen_height) * width) {
    p.rect.w = screen_width;  // as wide as the screen
    p.rect.h = static_cast<int>(static_cast<long long>(screen_width) * height / width);
  } else {
    p.rect.h = screen_height;  // as tall as the screen
    p.rect.w = static_cast<int>(static_cast<long long>(screen_height) * width / height);
  }
  p.rect.x = (screen_width - p.rect.w) / 2;
  p.rect.y = (screen_height - p.rect.h) / 2;
  return p;
}

PicturePoint ToPicture(const Placement& placement, int x, int y) {
  const Rect& r = placement.rect;
  if (r.w <= 0 || r.h <= 0) return {x, y};
  // The picture pixel under the screen pixel's centre: the one it shows,
  // or one of the two a blended pixel mixes.
  const auto along = [](int offset, int m, int n) {
    return static_cast<int>(FloorDivide((2 * static_cast<long long>(offset) + 1) * m, 2 * static_cast<long long>(n)));
  };
  return {along(x - r.x, placement.width, r.w), along(y - r.y, placement.height, r.h)};
}

std::vector<Rect> ScalePicture(const Surface& picture, int width, int height, int out_width, int out_height,
                               Pixel* out, std::size_t out_pitch, const PictureChanges* changed) {
  if (width <= 0 || height <= 0) return {};
  const int factor = out_width / width;
  if (factor * width == out_width && factor * height == out_height)
    return ScaleByWholeFactor(picture, width, height, factor, out, out_pitch, changed);
  return ScaleToFit(picture, width, height, out_width, out_height, out, out_pitch, changed);
}

const PictureChanges& ShownPicture::Changes(const Surface& picture, int width, int height) {
  const bool known = width == width_ && height == height_;
  changes_.assign(static_cast<std::size_t>(height), ColumnSpan{0, width});
  shown_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    Pixel* shown = shown_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    const Pixel* now = picture.Row(y);
    ColumnSpan& span = changes_[static_cast<std::size_t>(y)];
    if (known) {
      while (span.first < span.end && shown[span.first] == now[span.first]) ++span.first;
      while (span.end > span.first && shown[span.end - 1] == now[span.end - 1]) --span.end;
      if (span.Empty()) span = {};
    }
    std::copy(now + span.first, now + span.end, shown + span.first);
  }
  width_ = width;
  height_ = height;
  return changes_;
}

}  // namespace mc
