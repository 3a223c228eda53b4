#pragma once
// A picture surface: a persistent bitmap the game draws on and reads back,
// whether or not it is ever shown. It has a background picture that a clear
// restores, like a picture box that remembers what was loaded into it.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/picture.h"

namespace mc {

// What GetPixel answers for a point outside the surface: not a colour any
// picture can hold, so no level legend entry ever matches it.
inline constexpr ColorRef kInvalidColor = 0xFFFFFFFFu;

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Pixel fill = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Sizes are clamped to 0..kMaxPictureSide. What fits of the current image
  // stays; new area gets the fill colour.
  void Resize(int width, int height);

  // The colour a clear puts where the background picture does not reach.
  void SetFillColor(Pixel fill) {
    if (fill != fill_) MarkAllDirty();
    fill_ = fill;
  }
  Pixel FillColor() const { return fill_; }

  // Takes a picture as the background and shows it. A surface that sizes
  // itself to its picture takes the picture's size; one that does not keeps
  // its size and shows what fits from the top-left corner.
  void SetPicture(Picture picture, bool sizeToPicture);
  // Makes a picture the background without redrawing (the next Clear shows it).
  void SetBackground(Picture picture) {
    background_ = std::move(picture);
    MarkAllDirty();
  }
  const Picture& Background() const { return background_; }

  // The current drawn image, as a picture of the surface's whole size.
  Picture CurrentImage() const;

  // Restores the background picture; the rest of the surface gets the fill
  // colour. Only the area written since the last clear is restored: the
  // rest already shows the background.
  void Clear();
  void Fill(Pixel color);

  // 0x00BBGGRR of one pixel, or kInvalidColor outside the surface.
  ColorRef GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Pixel color);

  // A row to write anywhere on: the whole surface counts as drawn on.
  Pixel* Row(int y) {
    MarkAllDirty();
    return pixels_.data() + Offset(0, y);
  }
  const Pixel* Row(int y) const { return pixels_.data() + Offset(0, y); }

  // Row y for writing columns x0 to x1 - 1 of it, and rows y to y_end - 1
  // below it at the same columns: only that area counts as drawn on.
  Pixel* DrawArea(int y, int x0, int x1, int y_end) {
    MarkDirty(x0, y, x1, y_end);
    return pixels_.data() + Offset(0, y);
  }

 private:
  void MarkAllDirty() { MarkDirty(0, 0, width_, height_); }
  void MarkDirty(int x0, int y0, int x1, int y1) {
    if (x0 >= x1 || y0 >= y1) return;
    if (dirty_x0_ >= dirty_x1_) {
      dirty_x0_ = x0, dirty_y0_ = y0, dirty_x1_ = x1, dirty_y1_ = y1;
      return;
    }
    if (x0 < dirty_x0_) dirty_x0_ = x0;
    if (y0 < dirty_y0_) dirty_y0_ = y0;
    if (x1 > dirty_x1_) dirty_x1_ = x1;
    if (y1 > dirty_y1_) dirty_y1_ = y1;
  }

  std::size_t Offset(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
  Pixel fill_ = 0;
  Picture background_;
  // The area that may differ from what a clear shows (empty when x0 >= x1).
  int dirty_x0_ = 0, dirty_y0_ = 0, dirty_x1_ = 0, dirty_y1_ = 0;
};

// Copies a source rectangle onto a destination rectangle, each axis scaled
// on its own by the sampling rule of platform/sampling.h (nearest pixel,
// SampledIndex). Destination pixels outside the destination are clipped
// without moving the sampling, and source pixels outside the source read as
// black. Rectangles with no
// width or height draw nothing and report false.
bool StretchBlt(Surface& dst, int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy,
                int sw, int sh);

// Whether the top-left `width` x `height` of `picture` is there, and
// `target` is it enlarged by the same whole factor on both axes.
inline bool ScalesToFill(const Surface& picture, int width, int height, const Surface& target) {
  if (width <= 0 || height <= 0 || width > picture.Width() || height > picture.Height()) return false;
  if (target.Width() % width != 0) return false;
  const int factor = target.Width() / width;
  return factor >= 1 && target.Height() == height * factor;
}

}  // namespace mc
