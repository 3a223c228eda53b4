#include "platform/web/stb_font.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/rect.h"
#include "platform/surface.h"
#include "platform/ui_face.h"
#include "platform/web/stb_libraries.h"

namespace mc {

namespace {

// A line of text rendered once: its coverage, a byte a pixel.
struct Rendered {
  int width = 0;
  int height = 0;
  int top = 0;  // from the line's top to the first row
  std::vector<std::uint8_t> alpha;
};

// Only ASCII is ever written by the game; anything else is drawn as '?'.
int CodepointOf(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x20 && u < 0x7F ? u : '?';
}

Pixel Blend(Pixel under, Pixel over, std::uint32_t alpha) {
  Pixel result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
    result |= ((o * alpha + u * (255 - alpha) + 127) / 255) << shift;
  }
  return result;
}

class StbFont final : public Font {
 public:
  StbFont(std::vector<std::uint8_t> bytes, const stbtt_fontinfo& info)
      : bytes_(std::move(bytes)), info_(info), scale_(stbtt_ScaleForMappingEmToPixels(&info_, kUiFace.pixels)) {
    // As on the desktop: lines the chosen spacing apart (further only if
    // the ink needs it), the ink of printable ASCII at the bottom of its
    // line.
    int above = 0, below = 0;
    for (int ch = 0x21; ch < 0x7F; ++ch) {
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      stbtt_GetCodepointBitmapBox(&info_, ch, scale_, scale_, &x0, &y0, &x1, &y1);
      above = std::max(above, -y0);
      below = std::max(below, y1);
    }
    line_ = std::max(kUiFace.line_spacing, above + below);
    baseline_ = line_ - below;
  }

  int LineHeight() const override { return line_; }

  int TextWidth(std::string_view text) const override {
    return static_cast<int>(std::ceil(Advance(text, text.size())));
  }

  void DrawText(Surface& surface, int x, int y, std::string_view text, Pixel color,
                const Rect& clip) const override {
    const Rendered& glyphs = Render(text);
    const Rect bounds{0, 0, surface.Width(), surface.Height()};
    for (int gy = 0; gy < glyphs.height; ++gy) {
      const int py = y + glyphs.top + gy;
      for (int gx = 0; gx < glyphs.width; ++gx) {
        const int px = x + gx;
        if (!clip.Contains(px, py) || !bounds.Contains(px, py)) continue;
        const std::uint32_t alpha = glyphs.alpha[static_cast<std::size_t>(gy * glyphs.width + gx)];
        if (alpha == 0) continue;
        Pixel& out = surface.Row(py)[px];
        out = Blend(out, color, alpha);
      }
    }
  }

 private:
  // The pen's position after the first `count` characters, in pixels.
  float Advance(std::string_view text, std::size_t count) const {
    float pen = 0;
    for (std::size_t i = 0; i < count && i < text.size(); ++i) {
      const int ch = CodepointOf(text[i]);
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&info_, ch, &advance, &bearing);
      pen += static_cast<float>(advance) * scale_;
      if (i + 1 < text.size()) pen += static_cast<float>(stbtt_GetCodepointKernAdvance(&info_, ch, CodepointOf(text[i + 1]))) * scale_;
    }
    return pen;
  }

  // Text drawn once is kept: the options screen repaints the same captions
  // at every present while a game runs under it.
  const Rendered& Render(std::string_view text) const {
    const std::string key(text);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (cache_.size() >= kCacheSize) cache_.clear();
    Rendered r;
    r.width = TextWidth(text) + 2;
    r.height = line_;
    r.alpha.assign(static_cast<std::size_t>(r.width * r.height), 0);
    float pen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int ch = CodepointOf(text[i]);
      const float shift = pen - std::floor(pen);
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      stbtt_GetCodepointBitmapBoxSubpixel(&info_, ch, scale_, scale_, shift, 0, &x0, &y0, &x1, &y1);
      const int gw = x1 - x0, gh = y1 - y0;
      if (gw > 0 && gh > 0) {
        std::vector<std::uint8_t> glyph(static_cast<std::size_t>(gw * gh));
        stbtt_MakeCodepointBitmapSubpixel(&info_, glyph.data(), gw, gh, gw, scale_, scale_, shift, 0, ch);
        const int left = static_cast<int>(std::floor(pen)) + x0;
        const int top = baseline_ + y0;
        for (int gy = 0; gy < gh; ++gy)
          for (int gx = 0; gx < gw; ++gx) {
            const int px = left + gx, py = top + gy;
            if (px < 0 || py < 0 || px >= r.width || py >= r.height) continue;
            std::uint8_t& out = r.alpha[static_cast<std::size_t>(py * r.width + px)];
            out = static_cast<std::uint8_t>(std::min(255, out + glyph[static_cast<std::size_t>(gy * gw + gx)]));
          }
      }
      pen = Advance(text, i + 1);
    }
    return cache_.emplace(key, std::move(r)).first->second;
  }

  static constexpr std::size_t kCacheSize = 256;
  std::vector<std::uint8_t> bytes_;  // stb_truetype reads the face from here
  stbtt_fontinfo info_;
  float scale_;
  int line_ = 0;
  int baseline_ = 0;  // from the line's top
  mutable std::unordered_map<std::string, Rendered> cache_;
};

}  // namespace

Expected<std::unique_ptr<Font>, std::string> OpenStbFont(std::vector<std::uint8_t> ttf_bytes) {
  stbtt_fontinfo info{};
  const int offset = ttf_bytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(ttf_bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, ttf_bytes.data(), offset))
    return Fail(std::string("the user-interface font is not a TrueType font"));
  // The info points into the bytes, which move with the font unchanged.
  return std::unique_ptr<Font>(std::make_unique<StbFont>(std::move(ttf_bytes), info));
}

}  // namespace mc
