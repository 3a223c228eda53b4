/*
 * Converts between the floating-point Image and the 8-bit Picture, and supplies HSV colour, strip
 * mirroring and a wrapped blur. ToPicture clamps and rounds each channel to 0..255. FromPicture
 * reads bits 16-23, 8-15 and 0-7 as red, green and blue.
 */
#include "tools/gen/image.h"

namespace mc::gen {

// Hue is wrapped into 0..1, so negative hues work too. The sextant i picks which channel takes v,
// p, q or t. Example: h 0.5, s 1, v 1 gives k 3, f 0, and the result (0, 1, 1).
Rgb Hsv(double h, double s, double v) {
  h = h - std::floor(h);
  const double k = h * 6.0;
  // The % 6 folds a k that rounds up to exactly 6 back to sextant 0.
  const int i = static_cast<int>(k) % 6;
  const double f = k - std::floor(k);
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

Picture ToPicture(const Image& image) {
  Picture out(image.w, image.h);
  auto q = [](double c) { return static_cast<unsigned>(std::lround(Clamp01(c) * 255.0)); };
  for (int y = 0; y < image.h; ++y)
    for (int x = 0; x < image.w; ++x) {
      const Rgb& c = image.At(x, y);
      out.At(x, y) = MakePixel(q(c.r), q(c.g), q(c.b));
    }
  return out;
}

Image FromPicture(const Picture& picture) {
  Image out(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const Pixel p = picture.At(x, y);
      out.At(x, y) = Rgb(((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0);
    }
  return out;
}

// Only whole strips are mirrored, and trailing columns narrower than band are left as they are.
// Example: with band 4, column 3 copies column 0 and column 2 copies column 1.
void MirrorLeftHalves(Image& image, int band) {
  for (int x0 = 0; x0 + band <= image.w; x0 += band)
    for (int y = 0; y < image.h; ++y)
      for (int x = 0; x < band / 2; ++x) image.At(x0 + band - 1 - x, y) = image.At(x0 + x, y);
}

// The blur is separable: a horizontal pass into mid, then a vertical pass over mid.
Image BlurWrapX(const Image& in, double sigma) {
  if (sigma <= 0) return in;
  // Example: sigma 1.2 gives radius 4, so 9 taps.
  const int radius = static_cast<int>(std::ceil(sigma * 3));
  std::vector<double> kernel(static_cast<std::size_t>(2 * radius + 1));
  double sum = 0;
  for (int i = -radius; i <= radius; ++i) {
    const double k = std::exp(-(i * i) / (2 * sigma * sigma));
    kernel[static_cast<std::size_t>(i + radius)] = k;
    sum += k;
  }
  // The weights are normalised to sum 1, so a flat colour stays unchanged.
  for (double& k : kernel) k /= sum;
  Image mid(in.w, in.h), out(in.w, in.h);
  for (int y = 0; y < in.h; ++y)
    for (int x = 0; x < in.w; ++x) {
      Rgb acc;
      for (int i = -radius; i <= radius; ++i) {
        // The double modulo wraps negative indices. Example: x 0, i -2, width 64 gives column 62.
        const int xx = ((x + i) % in.w + in.w) % in.w;
        acc += in.At(xx, y) * kernel[static_cast<std::size_t>(i + radius)];
      }
      mid.At(x, y) = acc;
    }
  for (int y = 0; y < in.h; ++y)
    for (int x = 0; x < in.w; ++x) {
      Rgb acc;
      for (int i = -radius; i <= radius; ++i) {
        // Rows past the edges repeat the edge row.
        const int yy = std::clamp(y + i, 0, in.h - 1);
        acc += mid.At(x, yy) * kernel[static_cast<std::size_t>(i + radius)];
      }
      out.At(x, y) = acc;
    }
  return out;
}

}  // namespace mc::gen
