/*
 * Draws placeholder text as filled cells, and paints a one-line label on a dark rectangle in a
 * corner of a surface. PaintPlate sizes the plate from the font's metrics plus padding and fills
 * it clipped to the target. It then has the font draw the text inside the plate, clipped to the
 * plate.
 */
#include "platform/font.h"

#include <algorithm>

#include "platform/surface.h"

namespace mc {

void BlockFont::DrawText(Surface& surface, int x, int y, std::string_view text, Pixel color,
                         const Rect& clip) const {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    // Character i starts 6 pixels further right per index, so a skipped space still takes its
    // width.
    const int left = x + static_cast<int>(i) * kAdvance;
    // A glyph cell: 4 x 8 pixels from the third row, like the body of a letter.
    for (int py = y + 3; py < y + 11; ++py)
      for (int px = left + 1; px < left + 5; ++px)
        if (clip.Contains(px, py)) surface.SetPixel(px, py, color);
  }
}

void PaintPlate(Surface& target, const Font& font, Corner corner, std::string_view text, Pixel color) {
  constexpr int kMargin = 8, kPadding = 4;
  const int width = font.TextWidth(text) + 2 * kPadding, height = font.LineHeight() + 2 * kPadding;
  // With a 640-wide target and 30 pixels of text, the plate is 38 wide and its left edge is 640 -
  // 8 - 38 = 594.
  const int left = corner == Corner::kTopRight ? target.Width() - kMargin - width : kMargin;
  const int top = corner == Corner::kBottomLeft ? target.Height() - kMargin - height : kMargin;
  // The loops stay within the target, so a plate larger than the surface is cut at its edges.
  for (int y = std::max(0, top); y < std::min(target.Height(), top + height); ++y)
    for (int x = std::max(0, left); x < std::min(target.Width(), left + width); ++x)
      target.Row(y)[x] = MakePixel(16, 16, 20);
  font.DrawText(target, left + kPadding, top + kPadding, text, color, {left, top, width, height});
}

}  // namespace mc
