#include "tools/gen/textures.h"

#include "tools/gen/font.h"
#include "tools/gen/texture_faces.h"

namespace mc::gen {

namespace faces {

// EXIT in white on a green sign, the letters `height` texels tall.
bool SignText(double u, double v, double top, double height, double* glow) {
  const double adv = 0.95, gw = 0.72;
  const double w = TextWidth("EXIT", adv, gw) * height;
  const double x = (u * 100.0 - (50.0 - w / 2)) / height;
  const double y = (v * 100.0 - top) / height;
  const double d = TextDistance("EXIT", x, y, adv, gw);
  if (glow) *glow = d;
  return d < 0.12;
}

}  // namespace faces

Image TextureFace(TextureSet set, int n) {
  return set == TextureSet::kReal ? faces::RealFace(n) : faces::WierdFace(n);
}

Image BandsFrom(const Image& face_in) {
  // Blur grows with the distance a band is drawn at, and the light falls.
  // A wall running away from the player changes band every hundred ray
  // steps, in the middle of a face: each band is 6% darker than the one
  // before, enough to read as farther, little enough not to show as a seam.
  static constexpr double kSigma[kBands] = {0.0, 0.7, 1.15, 1.6, 2.4};
  static constexpr double kLight[kBands] = {1.0, 0.94, 0.94 * 0.94, 0.94 * 0.94 * 0.94, 0.94 * 0.94 * 0.94 * 0.94};
  static constexpr double kGreyMix[kBands] = {0.0, 0.03, 0.06, 0.10, 0.14};
  // Clipped first, as band 0 is when it is written: a face painted brighter
  // than white would otherwise keep its far bands at white too, and they
  // would not darken at the rate above.
  Image face = face_in;
  for (Rgb& c : face.px) c = Rgb(Clamp01(c.r), Clamp01(c.g), Clamp01(c.b));
  Image out(kBandSide * kBands, kBandSide);
  for (int b = 0; b < kBands; ++b) {
    const Image blurred = BlurWrapX(face, kSigma[b]);
    for (int y = 0; y < kBandSide; ++y)
      for (int x = 0; x < kBandSide; ++x) {
        Rgb c = blurred.At(x, y);
        const double grey = (c.r + c.g + c.b) / 3;
        c = Lerp(c, Rgb(grey, grey, grey), kGreyMix[b]) * kLight[b];
        out.At(b * kBandSide + x, y) = c;
      }
  }
  return out;
}

Picture MakeTexture(TextureSet set, int n) { return ToPicture(BandsFrom(TextureFace(set, n))); }

const char* TextureName(TextureSet set, int n) {
  static const char* kReal[] = {"brick", "stone", "wood", "leather", "marble", "riveted steel", "hedge", "exit"};
  static const char* kWierd[] = {"checks", "rings", "zigzag", "polka dots", "plasma", "candy stripes",
                                 "neon arcs", "exit"};
  if (n < 1 || n > 8) return "?";
  return set == TextureSet::kReal ? kReal[n - 1] : kWierd[n - 1];
}

}  // namespace mc::gen
