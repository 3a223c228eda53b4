#include "tools/gen/textures.h"

#include "tools/gen/texture_faces.h"

namespace mc::gen {

namespace {

// The way out. The renderer draws the faces on some sides mirrored, so the
// exit is its own mirror image: it reads the same from every side.
constexpr int kExit = 8;

}  // namespace

Image TextureFace(TextureSet set, int n) {
  Image face = set == TextureSet::kReal ? faces::RealFace(n) : faces::WierdFace(n);
  if (n == kExit) MirrorLeftHalves(face, kBandSide);
  return face;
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

Picture MakeTexture(TextureSet set, int n) {
  Image bands = BandsFrom(TextureFace(set, n));
  // The blur adds a mirrored face's columns up in a different order on the
  // two sides, and the last bits of the sums may differ: mirror again.
  if (n == kExit) MirrorLeftHalves(bands, kBandSide);
  return ToPicture(bands);
}

const char* TextureName(TextureSet set, int n) {
  static const char* kReal[] = {"brick", "stone", "wood", "leather", "marble", "riveted steel", "hedge", "exit"};
  static const char* kWierd[] = {"checks", "rings", "zigzag", "polka dots", "plasma", "candy stripes",
                                 "neon arcs", "exit"};
  if (n < 1 || n > 8) return "?";
  return set == TextureSet::kReal ? kReal[n - 1] : kWierd[n - 1];
}

}  // namespace mc::gen
