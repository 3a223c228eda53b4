#include "platform/window_drawing.h"

#include <algorithm>

#include "platform/widgets/toolkit.h"

namespace mc {

WindowDrawing::WindowDrawing(const Font& font) : font_(font) { surface_.SetFillColor(classic::kFace); }

void WindowDrawing::SetPicture(Picture picture) {
  surface_.SetPicture(std::move(picture), false);
  print_y_ = 0;
}

void WindowDrawing::Print(const std::string& line) {
  font_.DrawText(surface_, 0, print_y_, line, text_color_, {0, 0, surface_.Width(), surface_.Height()});
  print_y_ += font_.LineHeight();
}

void WindowDrawing::Clear() {
  surface_.Clear();
  print_y_ = 0;
}

WindowDrawing::Point WindowDrawing::BoxOrigin(const Surface& box) const {
  return {std::max(0, (surface_.Width() - box.Width()) / 2), std::max(0, (surface_.Height() - box.Height()) / 2)};
}

const Surface& WindowDrawing::Compose(const Overlay& overlay, const Surface* box, bool black_behind_box) {
  const int width = surface_.Width(), height = surface_.Height();
  compose_.Resize(width, height);
  if (black_behind_box) {
    // Shown only for the box: the game's drawing is not the player's to see.
    compose_.Fill(MakePixel(0, 0, 0));
  } else {
    // Only the pixels: the surface's background picture is not needed here.
    for (int y = 0; y < height; ++y) std::copy_n(surface_.Row(y), width, compose_.Row(y));
    if (overlay.paint) overlay.paint(compose_);
  }
  if (box) {
    const Point at = BoxOrigin(*box);
    const int w = std::min(box->Width(), width - at.x);
    for (int y = 0; y < box->Height() && at.y + y < height; ++y)
      std::copy_n(box->Row(y), w, compose_.Row(at.y + y) + at.x);
  }
  return compose_;
}

}  // namespace mc
