#include "platform/sdl/sdl_font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <list>
#include <unordered_map>

#include "platform/rect.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/surface.h"

namespace mc {

namespace {

// How far the face's printable ASCII reaches above and below the baseline,
// in pixels: all of it must stand inside one line.
struct InkBand {
  int above = 0;
  int below = 0;
  int Height() const { return above + below; }
};

InkBand MeasureInk(TTF_Font* font) {
  InkBand band;
  for (Uint32 ch = 0x21; ch < 0x7F; ++ch) {
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, ch, &min_x, &max_x, &min_y, &max_y, &advance) != 0) continue;
    band.above = std::max(band.above, max_y);
    band.below = std::max(band.below, -min_y);
  }
  return band;
}

class SdlFont final : public Font {
 public:
  // A face's own ascent and line skip do not say where its ink goes: some
  // glyphs reach below the face's descent, and the line skip may keep room
  // for accents the game never writes, room the options screen's two-line
  // label does not have. So lines are the chosen spacing apart (further
  // only if the ink needs it), and the ink of printable ASCII sits at the
  // bottom of its line, any spare rows above it like a classic font's
  // internal leading.
  explicit SdlFont(TTF_Font* font) : font_(font) {
    const InkBand ink = MeasureInk(font);
    line_ = std::max(kUiFace.line_spacing, ink.Height());
    shift_ = (line_ - ink.Height()) - (TTF_FontAscent(font) - ink.above);
  }
  ~SdlFont() override { TTF_CloseFont(font_); }
  SdlFont(const SdlFont&) = delete;
  SdlFont& operator=(const SdlFont&) = delete;

  int LineHeight() const override { return line_; }

  int TextWidth(std::string_view text) const override {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    const std::string copy(text);
    return TTF_SizeUTF8(font_, copy.c_str(), &w, &h) == 0 ? w : 0;
  }

  void DrawText(Surface& surface, int x, int y, std::string_view text, Pixel color,
                const Rect& clip) const override {
    const SDL_Surface* glyphs = Rendered(text, color);
    if (!glyphs) return;
    const Rect bounds{0, 0, surface.Width(), surface.Height()};
    const auto* base = static_cast<const std::uint8_t*>(glyphs->pixels);
    for (int gy = 0; gy < glyphs->h; ++gy) {
      const int py = y + shift_ + gy;
      const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(gy) * glyphs->pitch);
      for (int gx = 0; gx < glyphs->w; ++gx) {
        const int px = x + gx;
        if (!clip.Contains(px, py) || !bounds.Contains(px, py)) continue;
        const std::uint32_t alpha = row[gx] >> 24;
        if (alpha == 0) continue;
        Pixel& out = surface.Row(py)[px];
        out = Blend(out, color, alpha);
      }
    }
  }

 private:
  struct Entry {
    SdlSurfacePtr surface;
    std::list<std::string>::iterator age;
  };

  static Pixel Blend(Pixel under, Pixel over, std::uint32_t alpha) {
    Pixel result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      const std::uint32_t u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
      result |= ((o * alpha + u * (255 - alpha) + 127) / 255) << shift;
    }
    return result;
  }

  // Text drawn once is kept: the options screen repaints the same captions
  // at every present while a game runs under it.
  const SDL_Surface* Rendered(std::string_view text, Pixel color) const {
    if (text.empty()) return nullptr;
    std::string key = std::to_string(color) + ":" + std::string(text);
    if (auto it = cache_.find(key); it != cache_.end()) {
      ages_.splice(ages_.begin(), ages_, it->second.age);
      return it->second.surface.get();
    }
    const SDL_Color white{255, 255, 255, 255};
    SdlSurfacePtr rendered(TTF_RenderUTF8_Blended(font_, std::string(text).c_str(), white));
    if (!rendered) return nullptr;
    SdlSurfacePtr argb(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return nullptr;
    if (cache_.size() >= kCacheSize) {
      cache_.erase(ages_.back());
      ages_.pop_back();
    }
    ages_.push_front(key);
    const SDL_Surface* kept = argb.get();
    cache_.emplace(std::move(key), Entry{std::move(argb), ages_.begin()});
    return kept;
  }

  static constexpr std::size_t kCacheSize = 256;
  TTF_Font* font_;
  int line_ = 0;
  int shift_ = 0;  // from the line's top to the rendered text's top row
  mutable std::unordered_map<std::string, Entry> cache_;
  mutable std::list<std::string> ages_;
};

struct FcPatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FcObjectSetDeleter {
  void operator()(FcObjectSet* o) const { FcObjectSetDestroy(o); }
};
struct FcFontSetDeleter {
  void operator()(FcFontSet* f) const { FcFontSetDestroy(f); }
};

// The file of the user-interface face. Listed rather than matched: a match
// would hand back some other face when this one is missing, and the
// captions were measured with this one.
Expected<std::string, std::string> FindUiFontFile() {
  if (!FcInit()) return Fail(std::string("cannot start fontconfig to find the user-interface font"));
  const std::unique_ptr<FcPattern, FcPatternDeleter> pattern(
      FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, kUiFace.family, FC_STYLE, FcTypeString, kUiFace.style,
                     FC_SCALABLE, FcTypeBool, FcTrue, nullptr));
  const std::unique_ptr<FcObjectSet, FcObjectSetDeleter> objects(FcObjectSetBuild(FC_FILE, nullptr));
  if (!pattern || !objects) return Fail(std::string("out of memory looking for the user-interface font"));
  const std::unique_ptr<FcFontSet, FcFontSetDeleter> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
  // The same file on every run when a machine has the face twice.
  std::string path;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    const std::string candidate = reinterpret_cast<const char*>(file);
    if (path.empty() || candidate < path) path = candidate;
  }
  if (path.empty())
    return Fail(std::string("the user-interface font ") + kUiFace.family + " " + kUiFace.style +
                " is not installed (install the " + kUiFace.package + " package)");
  return path;
}

}  // namespace

Expected<std::unique_ptr<Font>, std::string> OpenUiFont() {
  auto file = FindUiFontFile();
  if (!file) return Fail(file.error());
  TTF_Font* font = TTF_OpenFont(file->c_str(), kUiFace.pixels);
  if (!font) return Fail(SdlError("cannot open the user-interface font " + *file));
  // Light hinting with subpixel positioning keeps the letters' designed
  // widths: full hinting rounds every advance to a whole pixel, which at
  // this size makes the longest option caption 18 pixels longer, too long
  // for its button.
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
  return std::unique_ptr<Font>(std::make_unique<SdlFont>(font));
}

}  // namespace mc
