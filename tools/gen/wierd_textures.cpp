// The weird set: neon patterns, and a glowing doorway out.

#include <algorithm>
#include <cmath>

#include "tools/gen/noise.h"
#include "tools/gen/rng.h"
#include "tools/gen/texture_faces.h"

namespace mc::gen::faces {

namespace {

Rgb Neon(int i) {
  static const Rgb kNeon[] = {Hex(0xFF2E93), Hex(0x16E0F0), Hex(0xFFE81F), Hex(0x7CFF2B), Hex(0xFF8A1F),
                              Hex(0x9B4DFF)};
  return kNeon[((i % 6) + 6) % 6];
}

// Rainbow checks with bevelled edges.
Rgb Checks(double u, double v) {
  // Six across and four down: square on screen, and an even count across so
  // the pattern carries on into the next cell. Shifted half a check, so the
  // cell edge runs through the middle of a check rather than along the
  // bevelled edge between two, which would show as a line at every cell.
  const int n = 6, m = 4;
  const double x = u * n + 0.5;
  const int i = static_cast<int>(std::floor(x)) % n, j = static_cast<int>(std::floor(v * m));
  const double lx = Frac(x), ly = Frac(v * m);
  Rgb c;
  if ((i + j) % 2 == 0) {
    c = Hsv((i * 2 + j * 3) / 10.0 + 0.02, 0.85, 1.0);
  } else {
    c = Hex(0x1B0B3A);
    const double dx = lx - 0.5, dy = ly - 0.5;
    if (std::sqrt(dx * dx + dy * dy) < 0.22) c = Hsv((i * 2 + j * 3) / 10.0 + 0.5, 0.9, 1.0);
  }
  const double ex = std::min(lx, 1 - lx) * 100.0 / n, ey = std::min(ly, 1 - ly) * 100.0 / m;
  if (std::min(ex, ey) < 1.6) c = c * (ex < ey ? (lx < 0.5 ? 1.3 : 0.6) : (ly < 0.5 ? 1.25 : 0.6));
  return c;
}

// Rings of the rainbow around the middle of each face.
Rgb Rings(double u, double v) {
  const double dx = (u - 0.5) * 1.36, dy = v - 0.5;
  const double d = std::sqrt(dx * dx + dy * dy);
  const double band = d * 9;
  const int k = static_cast<int>(std::floor(band));
  const double f = Frac(band);
  Rgb c = Hsv(k / 7.0 + 0.9, 0.9, 1.0);
  if (f < 0.16) c = Hex(0x120820);
  // Corners: rays of alternating colour.
  const double ang = std::atan2(dy, std::abs(dx));
  if (d > 0.52) c = (Frac(ang / kPi * 6) < 0.5) ? Hex(0xFFE81F) : Hex(0xFF2E93);
  return c;
}

// Zigzag chevrons.
Rgb Zigzag(double u, double v) {
  const double zig = std::abs(Frac(u * 4) - 0.5) * 2;  // 0..1, tent
  const double y = v * 7 + zig * 0.9;
  const int k = static_cast<int>(std::floor(y));
  const double f = Frac(y);
  Rgb c = Neon(k);
  if (f < 0.12) c = Hex(0x101018);
  else if (f > 0.85) c = c * 0.7;
  return c;
}

// Glossy polka dots on a hexagonal lattice: four columns a cell, every other
// column set half a dot lower. The cell edge falls halfway between two
// columns, so every dot is whole on every face, however the faces meet.
Rgb Dots(double u, double v) {
  Rgb c = Hex(0xFFE12E);
  const int cols = 4, rows = 3;
  double best = 1e9;
  int bi = 0, bj = 0;
  double bdx = 0, bdy = 0;
  for (int i = -1; i <= cols; ++i)
    for (int j = -1; j <= rows; ++j) {
      const double cu = (i + 0.5) / cols, cv = (j + ((i & 1) ? 0.0 : 0.5)) / rows;
      const double dx = (u - cu) * 100, dy = (v - cv) * 100 * 0.74;  // round on screen
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d < best) best = d, bi = i, bj = j, bdx = dx, bdy = dy;
    }
  // Background stripes between the dots.
  if (Frac((u * 8 + v * 4)) < 0.5) c = Hex(0xFFD21A);
  if (best < 10.5) {
    const int idx = ((bi % cols) + cols) % cols + 2 * bj + 3;
    Rgb dot = (idx % 3 == 0) ? Hex(0xE8157A) : (idx % 3 == 1) ? Hex(0x1A9BF0) : Hex(0x7A2BE8);
    dot = dot * (1.0 - 0.35 * Clamp01((bdx + bdy) / 11.0));
    const double hl = std::sqrt((bdx + 3.8) * (bdx + 3.8) + (bdy + 3.8) * (bdy + 3.8));
    if (hl < 2.4) dot = Lerp(dot, Hex(0xFFFFFF), 0.85);
    c = best > 9.3 ? Hex(0x222222) : dot;
  } else if (best < 12) {
    c = c * 0.8;  // drop shadow
  }
  return c;
}

// A psychedelic plasma in saturated colours.
Rgb Plasma(double u, double v) {
  const double a = std::sin(2 * kPi * (2 * u)) + std::sin(2 * kPi * (u + 2.3 * v)) +
                   std::sin(2 * kPi * (3 * u - 1.1 * v + 0.4 * std::sin(2 * kPi * v))) +
                   std::sin(2 * kPi * (std::sqrt(std::pow(std::sin(kPi * u) * 0.8, 2) + std::pow(v - 0.5, 2)) * 3));
  const double h = a * 0.22;
  Rgb c = Hsv(h, 0.9, 1.0);
  const double contour = Frac(a * 2.0);
  if (contour < 0.08) c = c * 0.35;
  return c;
}

// Diagonal candy stripes.
Rgb Stripes(double u, double v) {
  const double s = u * 3 + v * 3;  // three stripes' worth across, wraps every cell
  const double f = Frac(s * 2);
  const int k = static_cast<int>(std::floor(s * 2));
  static const Rgb kCandy[] = {Hex(0xFF3D7F), Hex(0xFFFFFF), Hex(0x2EC4FF), Hex(0xFFFFFF), Hex(0xB6FF3B),
                               Hex(0xFFFFFF)};
  Rgb c = kCandy[((k % 6) + 6) % 6];
  if (f < 0.07 || f > 0.93) c = Hex(0x40205A);
  // Sparkles.
  const double sp = ValueNoise(u, v, 50, 91);
  if (sp > 0.9) c = Lerp(c, Hex(0xFFF6A0), 0.7);
  return c;
}

// Neon Truchet arcs on deep blue.
Rgb Truchet(double u, double v) {
  const int n = 4;
  const int i = static_cast<int>(std::floor(u * n)) % n, j = static_cast<int>(std::floor(v * n));
  const double lx = Frac(u * n), ly = Frac(v * n);
  const bool flip = Hash01(i, j, 0, 101) < 0.5;
  const double x = flip ? 1 - lx : lx;
  const double d1 = std::abs(std::sqrt(x * x + ly * ly) - 0.5);
  const double d2 = std::abs(std::sqrt((1 - x) * (1 - x) + (1 - ly) * (1 - ly)) - 0.5);
  const double d = std::min(d1, d2);
  Rgb c = Lerp(Hex(0x0A0630), Hex(0x1A0F55), v);
  const Rgb line = Lerp(Hex(0x16E0F0), Hex(0xFF2E93), 0.5 + 0.5 * std::sin(2 * kPi * (u + v)));
  c = c + line * (0.6 * std::exp(-d * d * 120));
  if (d < 0.09) c = Lerp(line, Hex(0xFFFFFF), Smooth(0.06, 0.0, d) * 0.7);
  return c;
}

// The way out, weird style: a glowing doorway full of light, a glowing path
// into it, and over it a neon sign: a green tube bent into a frame round an
// arrow pointing up. No lettering: a word would read backwards on the faces
// the renderer draws mirrored.
Rgb WeirdExit(double u, double v) {
  Rgb c = Lerp(Hex(0x14002A), Hex(0x000000), v);
  // Radiating light from the doorway.
  const double dx = std::abs(u - 0.5) * 1.36, dy = v - 0.62;
  const double ang = std::atan2(dy, dx);
  if (Frac(ang / (2 * kPi) * 16) < 0.5) c = c + Hex(0x2A1050);
  const double x0 = 0.28, x1 = 0.72, y0 = 0.36;
  const double ex = std::max({x0 - u, u - x1, 0.0}) * 100, ey = std::max(y0 - v, 0.0) * 100;
  const double e = std::sqrt(ex * ex + ey * ey);
  if (e == 0) {
    // Inside: white light with a rainbow rim, and a path of light running
    // in from the foot of the doorway.
    const double rim = std::min(std::min(u - x0, x1 - u) * 100, (v - y0) * 100);
    c = rim < 4 ? Hsv(v * 2 + std::abs(u - 0.5), 0.8, 1.0) : Lerp(Hex(0xFFFFFF), Hex(0xD8FFE6), Clamp01((v - y0) * 1.5));
    const double px = std::abs(u - 0.5) * 100, py = (v - 0.62) * 100;  // the path widens towards the foot
    if (rim >= 4 && py > 0 && px < 2 + py * 0.45) c = Lerp(Hex(0x7CFF6B), Hex(0x12C04A), py / 38);
  } else {
    c = c + Hex(0x7CFF6B) * (0.9 * std::exp(-e * 0.35));
  }
  // The neon sign, in texels from the middle of the face and from the top.
  const double x = std::abs(u - 0.5) * 100, y = v * 100;
  double tube = 1e9;
  auto stroke = [&](double ax, double ay, double bx, double by) {
    tube = std::min(tube, SegmentDistance(x, y, ax, ay, bx, by));
  };
  stroke(0, 5, 17, 5);      // the frame: top,
  stroke(17, 5, 20, 8);     // a cut corner,
  stroke(20, 8, 20, 24);    // the side,
  stroke(20, 24, 17, 27);
  stroke(17, 27, 0, 27);    // the bottom;
  stroke(0, 9, 8, 17);      // the arrow's head
  stroke(0, 9, 0, 23.5);    // and shaft
  if (tube < 1.3) c = Lerp(Hex(0xE8FFE8), Hex(0x7CFF6B), Smooth(0.5, 1.3, tube));
  else c = c + Hex(0x3CFF5A) * (0.9 * std::exp(-(tube - 1.3) * (tube - 1.3) * 0.12));
  return c;
}

}  // namespace

Image WierdFace(int n) {
  switch (n) {
    case 1: return Render(kBandSide, kBandSide, kSamples, Checks);
    case 2: return Render(kBandSide, kBandSide, kSamples, Rings);
    case 3: return Render(kBandSide, kBandSide, kSamples, Zigzag);
    case 4: return Render(kBandSide, kBandSide, kSamples, Dots);
    case 5: return Render(kBandSide, kBandSide, kSamples, Plasma);
    case 6: return Render(kBandSide, kBandSide, kSamples, Stripes);
    case 7: return Render(kBandSide, kBandSide, kSamples, Truchet);
    default: return Render(kBandSide, kBandSide, kSamples, WeirdExit);
  }
}

}  // namespace mc::gen::faces
