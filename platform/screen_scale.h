#pragma once
// How the game's picture is enlarged for a screen, centred on black: by
// default to the largest area of the picture's shape that fits, crisp
// (each picture pixel a block of whole screen pixels, with at most one
// blended row or column where two blocks meet, and none below twice the
// size), or by the largest whole factor that fits (`--integer-scale`). Written once for every size and
// every backend that draws into its own pixels, so the cost of a present
// is one pass over the pixels the player sees and nothing more.

#include <cstddef>
#include <vector>

#include "platform/picture.h"
#include "platform/rect.h"

namespace mc {

class Surface;

enum class ScaleRule {
  kFit,    // the largest area of the picture's shape
  kWhole,  // the largest whole factor
};

// Where a `width` x `height` picture stands on a `screen_width` x
// `screen_height` screen: its rectangle, centred (overhanging the screen
// evenly where even the picture's own size does not fit).
struct Placement {
  Rect rect;
  int width = 0, height = 0;  // the picture's own size
  bool operator==(const Placement&) const = default;
};
Placement PlacePicture(int width, int height, int screen_width, int screen_height, ScaleRule rule);

// Screen pixel (x, y) as a pixel of the placed picture: the one it shows;
// the border maps outside the picture.
struct PicturePoint {
  int x = 0, y = 0;
};
PicturePoint ToPicture(const Placement& placement, int x, int y);

// Where a picture changed since the screen last showed it: for each row,
// the columns [first, end) that differ; none for a row that did not change.
struct ColumnSpan {
  int first = 0, end = 0;
  bool Empty() const { return first >= end; }
  bool operator==(const ColumnSpan&) const = default;
};
using PictureChanges = std::vector<ColumnSpan>;

// Writes the top-left `width` x `height` of `picture` enlarged to
// `out_width` x `out_height` (each at least the picture's) at `out`, whose
// rows are `out_pitch` pixels apart. A whole factor takes a path of its own:
// widen a row, copy it down. With `changed`, only the output pixels that
// show a changed picture pixel are written. Returns the rectangles of
// output written, each a run of rows.
std::vector<Rect> ScalePicture(const Surface& picture, int width, int height, int out_width, int out_height,
                               Pixel* out, std::size_t out_pitch, const PictureChanges* changed = nullptr);

// The picture a screen shows already, so that a present writes and sends
// only what changed: while the player turns, the ceiling and floor that no
// wall reaches stay as they were, and a picture that did not change at all
// costs nothing to show.
class ShownPicture {
 public:
  // Where the top-left `width` x `height` of `picture` differs from the
  // picture shown last (everywhere after Forget, or at another size). The
  // picture is then the one shown.
  const PictureChanges& Changes(const Surface& picture, int width, int height);
  // The screen no longer shows what was written (cleared, exposed, or
  // written another way).
  void Forget() { width_ = height_ = 0; }

 private:
  std::vector<Pixel> shown_;
  PictureChanges changes_;
  int width_ = 0, height_ = 0;
};

}  // namespace mc
