#include "platform/screen_scale.h"

#include <algorithm>
#include <cstring>

#include "platform/surface.h"

namespace mc {

namespace {

// Division that rounds toward minus infinity: a click one pixel left of the
// picture is column -1, not column 0.
int FloorDivide(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// One source row enlarged along x. The factor is a template argument for
// the common ones so that the compiler turns the inner loop into vector
// stores; any other factor takes the general loop.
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
    case 4: return WidenRow<4>(in, width, out);
    case 6: return WidenRow<6>(in, width, out);
    case 8: return WidenRow<8>(in, width, out);
    default:
      for (int x = 0; x < width; ++x) std::fill_n(out + static_cast<std::ptrdiff_t>(x) * factor, factor, in[x]);
  }
}

}  // namespace

Placement PlaceByWholeFactor(int width, int height, int screen_width, int screen_height) {
  Placement p;
  if (width > 0 && height > 0) p.factor = std::max(1, std::min(screen_width / width, screen_height / height));
  p.rect.w = width * p.factor;
  p.rect.h = height * p.factor;
  p.rect.x = (screen_width - p.rect.w) / 2;
  p.rect.y = (screen_height - p.rect.h) / 2;
  return p;
}

PicturePoint ToPicture(const Placement& placement, int x, int y) {
  return {FloorDivide(x - placement.rect.x, placement.factor), FloorDivide(y - placement.rect.y, placement.factor)};
}

void ScaleByWholeFactor(const Surface& picture, int width, int height, int factor, Pixel* out,
                        std::size_t out_pitch) {
  const std::size_t row_bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(factor) * sizeof(Pixel);
  for (int y = 0; y < height; ++y) {
    Pixel* first = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(factor) * out_pitch;
    WidenRow(picture.Row(y), width, factor, first);
    // The block's other rows are the first one again.
    for (int i = 1; i < factor; ++i) std::memcpy(first + static_cast<std::size_t>(i) * out_pitch, first, row_bytes);
  }
}

}  // namespace mc
