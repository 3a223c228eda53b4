#include "platform/font.h"

#include <algorithm>

#include "platform/surface.h"

namespace mc {

void BlockFont::DrawText(Surface& surface, int x, int y, std::string_view text, Pixel color,
                         const Rect& clip) const {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    const int left = x + static_cast<int>(i) * kAdvance;
    // A glyph cell: 4 x 8 pixels from the third row, like the body of a letter.
    for (int py = y + 3; py < y + 11; ++py)
      for (int px = left + 1; px < left + 5; ++px)
        if (clip.Contains(px, py)) surface.SetPixel(px, py, color);
  }
}

}  // namespace mc
