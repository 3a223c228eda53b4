#pragma once
// The user-interface font: measuring and drawing one line of text.

#include <string_view>

#include "platform/picture.h"
#include "platform/rect.h"

namespace mc {

class Surface;

class Font {
 public:
  virtual ~Font() = default;
  // Distance from one line's top to the next line's top, in pixels.
  virtual int LineHeight() const = 0;
  virtual int TextWidth(std::string_view text) const = 0;
  // Draws one line with its top-left corner at (x, y), clipped to `clip`.
  virtual void DrawText(Surface& surface, int x, int y, std::string_view text, Pixel color,
                        const Rect& clip) const = 0;
};

// Where a plate stands: by its corner, `margin` pixels in from the target's
// edges.
enum class Corner { kTopLeft, kTopRight, kBottomLeft };
// One line on a dark plate in a corner of `target`, so it reads over any
// wall, floor or control.
void PaintPlate(Surface& target, const Font& font, Corner corner, std::string_view text, Pixel color);

// A font with fixed metrics that draws each character as a filled cell, for
// tests and headless runs: where text lands can be seen, not read.
class BlockFont final : public Font {
 public:
  static constexpr int kAdvance = 6;
  static constexpr int kHeight = 13;
  int LineHeight() const override { return kHeight; }
  int TextWidth(std::string_view text) const override { return static_cast<int>(text.size()) * kAdvance; }
  void DrawText(Surface& surface, int x, int y, std::string_view text, Pixel color,
                const Rect& clip) const override;
};

}  // namespace mc
