#include "platform/sdl/sdl_font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <list>
#include <unordered_map>

#include "platform/rect.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/surface.h"

namespace mc {

namespace {

// The classic user-interface font is 8 points at 96 dots per inch: 11 pixels.
constexpr int kUiFontPixels = 11;

class SdlFont final : public Font {
 public:
  explicit SdlFont(TTF_Font* font) : font_(font) {}
  ~SdlFont() override { TTF_CloseFont(font_); }
  SdlFont(const SdlFont&) = delete;
  SdlFont& operator=(const SdlFont&) = delete;

  int LineHeight() const override { return TTF_FontLineSkip(font_); }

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
      const int py = y + gy;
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
  mutable std::unordered_map<std::string, Entry> cache_;
  mutable std::list<std::string> ages_;
};

// The file of the desktop's default sans-serif font, through fontconfig.
Expected<std::string, std::string> FindUiFontFile() {
  if (!FcInit()) return Fail(std::string("cannot start fontconfig to find the user-interface font"));
  // The desktop's sans-serif family, in its semi-condensed face where it has
  // one: the classic 8-point dialog font is narrow, and the options screen's
  // captions are laid out for it.
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:width=87"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::string path;
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
  if (match) FcPatternDestroy(match);
  if (path.empty())
    return Fail(std::string("no sans-serif font is installed (install one, e.g. the fonts-dejavu-core package)"));
  return path;
}

}  // namespace

Expected<std::unique_ptr<Font>, std::string> OpenUiFont() {
  auto file = FindUiFontFile();
  if (!file) return Fail(file.error());
  TTF_Font* font = TTF_OpenFont(file->c_str(), kUiFontPixels);
  if (!font) return Fail(SdlError("cannot open the user-interface font " + *file));
  return std::unique_ptr<Font>(std::make_unique<SdlFont>(font));
}

}  // namespace mc
