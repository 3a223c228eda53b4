#pragma once
// Working pictures in floating point (linear 0..1 per channel, not gamma
// corrected: the textures are painted, not lit), and the few operations the
// generator needs on them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/picture.h"

namespace mc::gen {

struct Rgb {
  double r = 0, g = 0, b = 0;
  Rgb() = default;
  constexpr Rgb(double rr, double gg, double bb) : r(rr), g(gg), b(bb) {}
  Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
  Rgb operator-(const Rgb& o) const { return {r - o.r, g - o.g, b - o.b}; }
  Rgb operator*(double k) const { return {r * k, g * k, b * k}; }
  Rgb operator*(const Rgb& o) const { return {r * o.r, g * o.g, b * o.b}; }
  Rgb& operator+=(const Rgb& o) { r += o.r; g += o.g; b += o.b; return *this; }
};

inline Rgb Lerp(const Rgb& a, const Rgb& b, double t) { return a + (b - a) * t; }
inline Rgb Hex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}
inline double Clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
inline double Smooth(double e0, double e1, double x) {
  const double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
// Hue 0..1 around the colour wheel, full saturation and value scaled.
Rgb Hsv(double h, double s, double v);

struct Image {
  int w = 0, h = 0;
  std::vector<Rgb> px;
  Image() = default;
  Image(int ww, int hh, Rgb fill = {}) : w(ww), h(hh), px(static_cast<std::size_t>(ww) * hh, fill) {}
  Rgb& At(int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; }
  const Rgb& At(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

// 8-bit picture, each channel rounded to the nearest level and clamped.
Picture ToPicture(const Image& image);
Image FromPicture(const Picture& picture);

// The left half copied mirrored onto the right half of each `band`-wide
// strip: column x of a strip equals column band - 1 - x exactly.
void MirrorLeftHalves(Image& image, int band);

// Gaussian blur: horizontally wrapped (texture columns 0 and w-1 meet),
// vertically clamped at the top and bottom rows.
Image BlurWrapX(const Image& in, double sigma);

// Samples f(u, v) over the unit square at n x n points per pixel and
// averages them: u runs left to right, v top to bottom.
template <typename F>
Image Render(int w, int h, int n, F&& f) {
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb sum;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          const double u = (x + (i + 0.5) / n) / w;
          const double v = (y + (j + 0.5) / n) / h;
          sum += f(u, v);
        }
      out.At(x, y) = sum * (1.0 / (n * n));
    }
  return out;
}

}  // namespace mc::gen
