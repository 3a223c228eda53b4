#include "tools/gen/textures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/gen/font.h"
#include "tools/gen/noise.h"
#include "tools/gen/rng.h"

namespace mc::gen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSamples = 3;  // 3 x 3 samples a texel

double Frac(double x) { return x - std::floor(x); }

// ---------------------------------------------------------------- real set

// Red-brown bricks in running bond, four to a course, eight courses.
Rgb Brick(double u, double v) {
  const int courses = 8, per_row = 4;
  const int row = static_cast<int>(std::floor(v * courses));
  const double bu = u + ((row & 1) ? 0.5 / per_row : 0.0);
  const int col = static_cast<int>(std::floor(bu * per_row)) % per_row;
  const double lx = Frac(bu * per_row), ly = Frac(v * courses);
  // Distance to the brick's edge in texels, roughened so edges look chipped.
  const double ex = std::min(lx, 1 - lx) * 100.0 / per_row;
  const double ey = std::min(ly, 1 - ly) * 100.0 / courses;
  const double rough = (Fbm(u, v, 25, 2, 11) - 0.5) * 1.6;
  const double e = std::min(ex, ey) + rough;

  const Rgb mortar = Rgb(0.60, 0.57, 0.52) * (0.8 + 0.35 * Fbm(u, v, 50, 2, 12));
  if (e < 0.9) return mortar * (0.75 + 0.25 * Clamp01(e / 0.9));

  static const Rgb kBricks[] = {Hex(0x8E3B26), Hex(0x9C4529), Hex(0x7A3020), Hex(0xA8553A),
                                Hex(0x863A2A), Hex(0x6B2A1E), Hex(0x94502F)};
  const double pick = Hash01(row, col, 0, 13);
  Rgb base = kBricks[static_cast<int>(pick * 7) % 7];
  // A few dark, over-fired bricks.
  if (Hash01(row, col, 1, 13) < 0.12) base = base * 0.68;
  const double speckle = Fbm(u, v, 50, 3, 14);
  const double blotch = Fbm(u, v, 10, 2, 15 + static_cast<std::uint64_t>(row * 7 + col));
  Rgb c = base * (0.78 + 0.38 * speckle) * (0.88 + 0.24 * blotch);
  // Pits and light flecks of sand.
  const double fleck = ValueNoise(u, v, 100, 16);
  if (fleck > 0.86) c = c * 0.75;
  if (fleck < 0.08) c = Lerp(c, Rgb(0.78, 0.62, 0.50), 0.35);
  // Bevel: lit from above left.
  const double top = Smooth(2.2, 0.8, ly * 100.0 / courses);
  const double bottom = Smooth(2.2, 0.8, (1 - ly) * 100.0 / courses);
  const double left = Smooth(2.0, 0.8, lx * 100.0 / per_row);
  const double right = Smooth(2.0, 0.8, (1 - lx) * 100.0 / per_row);
  c = c * (1 + 0.16 * top + 0.08 * left - 0.26 * bottom - 0.16 * right);
  return c;
}

// Rough grey stone blocks set in dark mortar.
Rgb Stone(double u, double v) {
  const double warp_u = u + (Fbm(u, v, 8, 2, 21) - 0.5) * 0.05;
  const double warp_v = v + (Fbm(u, v, 8, 2, 22) - 0.5) * 0.05;
  const Cellular cell = Worley(warp_u, warp_v, 5, 4, 23, 0.75);
  const double edge = cell.f2 - cell.f1;  // 0 on the joint between two stones
  const double hue = Hash01(cell.id, 0, 0, 24);
  const double tone = Hash01(cell.id, 1, 0, 24);
  Rgb base = Lerp(Hex(0x8A857A), Hex(0x9C8F78), hue);        // grey to sandy
  base = Lerp(base, Hex(0x6F7378), Clamp01(tone * 1.6 - 0.8));  // some bluish
  base = base * (0.82 + 0.30 * tone);
  const double grain = Fbm(u, v, 40, 3, 25);
  const double large = Fbm(u, v, 10, 2, 26);
  Rgb c = base * (0.72 + 0.45 * grain) * (0.85 + 0.3 * large);
  // Rounded faces: brighter towards the middle, darker into the joints, lit from the top.
  const double dome = Smooth(0.0, 0.45, edge);
  const double lit = (cell.cy - v) * 4.0;  // positive above the stone's centre
  c = c * (0.55 + 0.45 * dome) * (1 + 0.18 * std::clamp(lit, -1.0, 1.0));
  // Lichen patches.
  const double lichen = Fbm(u, v, 12, 3, 27);
  if (lichen > 0.66) c = Lerp(c, Rgb(0.45, 0.50, 0.30), Smooth(0.66, 0.8, lichen) * 0.55);
  if (edge < 0.07) {
    const Rgb joint = Rgb(0.16, 0.15, 0.13) * (0.8 + 0.4 * grain);
    return Lerp(joint, c, Smooth(0.02, 0.07, edge));
  }
  return c;
}

// Vertical planks with grain, knots and nails.
Rgb Wood(double u, double v) {
  const int planks = 4;
  const int p = static_cast<int>(std::floor(u * planks)) % planks;
  const double lx = Frac(u * planks);
  const double seed = Hash01(p, 0, 0, 31);
  // Grain: broad bands across the plank that wander gently down its length.
  const double wander = 0.18 * std::sin(2 * kPi * (v * (0.8 + seed) + seed)) + (Fbm(u, v, 4, 3, 32) - 0.5) * 0.5;
  double rings = (lx - 0.5) * (1.2 + seed) + wander + seed * 3;
  // A knot on most planks, the grain flowing round it.
  const double kv = 0.25 + 0.5 * Hash01(p, 1, 0, 31);
  const double kx = (lx - 0.3 - 0.4 * Hash01(p, 3, 0, 31)) * 25.0 / 100.0, ky = v - kv;
  const double kd = std::sqrt(kx * kx * 30 + ky * ky * 8);
  const bool has_knot = Hash01(p, 2, 0, 31) < 0.7;
  if (has_knot) rings += 0.25 * std::exp(-kd * 5) / (kd + 0.15);
  const double band = 0.5 + 0.5 * std::sin(2 * kPi * rings * 1.6);
  const double late = std::pow(band, 3.0);  // the dark latewood is the narrow part of each ring
  static const Rgb kWoods[] = {Hex(0xA8743F), Hex(0x9A6637), Hex(0xB5834E), Hex(0x8D5B31)};
  const Rgb light = kWoods[p % 4];
  const Rgb dark = light * 0.55;
  // Fine fibres: streaks along the plank.
  const double fibre = ValueNoise(u, v * 0.06, 100, 33 + static_cast<std::uint64_t>(p)) * 0.6 +
                       ValueNoise(u, v * 0.12, 50, 34 + static_cast<std::uint64_t>(p)) * 0.4;
  Rgb c = Lerp(light, dark, 0.7 * late + 0.25 * fibre);
  c = c * (0.92 + 0.16 * Fbm(u, v, 8, 2, 35));
  if (has_knot) c = Lerp(c, Hex(0x3E2412), Smooth(0.32, 0.18, kd));
  // Gaps between planks and their rounded edges.
  const double edge = std::min(lx, 1 - lx) * 100.0 / planks;
  if (edge < 0.7) return Rgb(0.10, 0.06, 0.03);
  c = c * (1 - 0.28 * Smooth(2.2, 0.7, edge));
  c = c * (1 + 0.08 * Smooth(2.0, 0.9, lx * 100.0 / planks));  // lit left edge
  // Two nails at the top and bottom of each plank.
  for (double nv : {0.07, 0.93}) {
    const double dx = (lx - 0.5) * 25.0, dy = (v - nv) * 100.0;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d < 1.6) {
      const Rgb nail = Rgb(0.32, 0.30, 0.28) * (1 + 0.5 * Clamp01((-dx - dy) / 2.0));
      return Lerp(nail, c, Smooth(1.1, 1.6, d));
    }
  }
  return c;
}

// Buttoned, quilted leather: diamond cushions with creases and buttons.
Rgb Leather(double u, double v) {
  const double X = u * 4, Y = v * 4;  // 4 diamonds across, 4 down
  const double s = X + Y, t = X - Y;
  const double fs = Frac(s), ft = Frac(t);
  const double bulge = std::sin(kPi * fs) * std::sin(kPi * ft);
  // Light from above: the upper slopes of a cushion face the light.
  const double slope = std::cos(kPi * fs) * std::sin(kPi * ft) + std::sin(kPi * fs) * std::cos(kPi * ft);
  const double grain_cell = Worley(u, v, 45, 45, 41, 0.9).f1;
  const double grain = 0.9 + 0.14 * Smooth(0.1, 0.6, grain_cell);
  const double wear = Fbm(u, v, 8, 3, 42);
  Rgb base = Lerp(Hex(0x6B2415), Hex(0x8A3A1E), wear);
  Rgb c = base * (0.45 + 0.75 * std::pow(bulge, 0.6)) * grain * (1 + 0.12 * slope);
  // Sheen on the upper middle of each cushion.
  const double sheen = std::exp(-((fs - 0.42) * (fs - 0.42) + (ft - 0.58) * (ft - 0.58)) * 30);
  c = c + Rgb(0.30, 0.20, 0.15) * (0.35 * sheen);
  // Creases along the diamond edges.
  const double crease = std::min(std::min(fs, 1 - fs), std::min(ft, 1 - ft));
  c = c * (0.55 + 0.45 * Smooth(0.0, 0.06, crease));
  // Buttons where four cushions meet.
  const double bs = std::round(s), bt = std::round(t);
  const double bx = (bs + bt) / 2, by = (bs - bt) / 2;
  const double dx = (X - bx) * 25, dy = (Y - by) * 25;  // texels
  const double d = std::sqrt(dx * dx + dy * dy);
  // Folds running into each button.
  c = c * (1 - 0.35 * std::exp(-d * 0.35) * Smooth(0.2, 0.0, std::min(std::abs(fs - std::round(fs)), std::abs(ft - std::round(ft)))));
  if (d < 3.2) {
    Rgb button = Hex(0x4A1A0E) * (0.8 + 1.2 * Clamp01((-dx - dy) / 4.0));
    if (d > 2.5) button = Hex(0x1E0804);
    return button;
  }
  return c;
}

// Polished marble panels with dark veins.
Rgb Marble(double u, double v) {
  const double warp = Fbm(u, v, 3, 6, 51, 0.55) - 0.5;
  const double warp2 = Fbm(u, v, 6, 5, 52, 0.6) - 0.5;
  // Veins: diagonal, wandering, of uneven strength along their length.
  const double vein1 = std::abs(std::sin(kPi * (2 * u + 1.5 * v + 1.1 * warp)));
  const double vein2 = std::abs(std::sin(kPi * (3 * u - 2.0 * v + 1.6 * warp2)));
  const double strength = 0.55 + 0.9 * Fbm(u, v, 5, 3, 55);
  const double cloud = Fbm(u, v, 6, 4, 53);
  Rgb c = Lerp(Hex(0xF0EEE8), Hex(0xD2CFC6), cloud);
  c = Lerp(c, Hex(0xA9ABA6), std::pow(1 - vein1, 3) * 0.45);  // the soft shadow of the main vein
  c = Lerp(c, Hex(0x4C524F), Clamp01(std::pow(1 - vein1, 18) * strength));
  c = Lerp(c, Hex(0x7D807B), Clamp01(std::pow(1 - vein2, 30) * strength * 0.8));
  c = Lerp(c, Hex(0xC9B68F), Smooth(0.62, 0.8, Fbm(u, v, 5, 3, 54)) * 0.3);  // warm clouds
  // Joints between panels: one panel across, two down.
  const double ex = std::min(u, 1 - u) * 100.0;
  const double ey = std::min(std::abs(v - 0.5), std::min(v, 1 - v)) * 100.0;
  const double e = std::min(ex, ey);
  if (e < 0.55) return Rgb(0.35, 0.34, 0.32);
  c = c * (1 - 0.15 * Smooth(2.0, 0.55, e));
  // A soft reflection across each panel.
  const double pv = Frac(v * 2);
  c = c + Rgb(1, 1, 1) * (0.06 * std::exp(-std::pow((u - 0.3) * 2.5 + (pv - 0.3) * 2.0, 2) * 3));
  return c;
}

// Riveted steel plates, brushed, with rust running from the rivets.
constexpr double kRivetRows[6] = {0.06, 0.25, 0.44, 0.56, 0.75, 0.94};
Rgb Metal(double u, double v) {
  const double brushed = ValueNoise(u, v * 12, 100, 61) * 0.5 + ValueNoise(u, v * 6, 50, 62) * 0.5;
  const double mottling = Fbm(u, v, 6, 3, 63);
  Rgb c = Lerp(Hex(0x6D767F), Hex(0x8C949B), brushed) * (0.85 + 0.25 * mottling);
  // Plate edges: one plate across (its edge on the cell edge), two down.
  const double ex = std::min(u, 1 - u) * 100.0;
  const double ey = std::min(std::abs(v - 0.5), std::min(v, 1 - v)) * 100.0;
  const double e = std::min(ex, ey);
  // Rust streaks from rivets downwards.
  double rust = 0;
  const double rivet_u[] = {0.06, 0.94};
  for (double ru : rivet_u) {
    for (int k = 0; k < 6; ++k) {
      const double rv = kRivetRows[k];
      const double dx = (u - ru) * 100.0, dy = (v - rv) * 100.0;
      if (dy > 0 && dy < 30 && std::abs(dx) < 2.5) {
        const double amount = Hash01(static_cast<int>(ru * 100), k, 0, 64);
        rust = std::max(rust, amount * (1 - dy / 30) * Smooth(2.5, 0.5, std::abs(dx)) *
                                  (0.6 + 0.8 * ValueNoise(u, v * 3, 100, 65)));
      }
    }
  }
  rust = std::max(rust, Smooth(0.68, 0.85, Fbm(u, v, 10, 4, 66)) * 0.7);
  c = Lerp(c, Lerp(Hex(0x7A3E18), Hex(0xA85A25), mottling), Clamp01(rust));
  if (e < 1.0) return Rgb(0.12, 0.13, 0.14);
  c = c * (1 + 0.25 * Smooth(2.5, 0.8, ex) * (u < 0.5 ? 1 : -1.2) + 0.22 * Smooth(2.5, 0.8, ey) *
                   ((std::abs(v - 0.5) < 0.25 ? v > 0.5 : v < 0.25) ? 1 : -1.2));
  // Rivets: along both side edges and the horizontal seams.
  auto rivet = [&](double cu, double cv) -> double {
    const double dx = (u - cu) * 100.0, dy = (v - cv) * 100.0;
    return std::sqrt(dx * dx + dy * dy);
  };
  double best = 1e9, bdx = 0, bdy = 0;
  auto consider = [&](double cu, double cv) {
    const double d = rivet(cu, cv);
    if (d < best) {
      best = d;
      bdx = (u - cu) * 100.0;
      bdy = (v - cv) * 100.0;
    }
  };
  for (double cv : kRivetRows) {
    consider(0.06, cv);
    consider(0.94, cv);
  }
  for (double cu = 0.25; cu < 0.8; cu += 0.25) {
    consider(cu, 0.06);
    consider(cu, 0.44);
    consider(cu, 0.56);
    consider(cu, 0.94);
  }
  if (best < 2.8) {
    const double shade = 0.75 + 0.7 * Clamp01((-bdx - bdy) / 3.0) - 0.3 * Clamp01((bdx + bdy) / 3.0);
    const Rgb head = Hex(0x9AA2A8) * shade;
    return Lerp(head, c * 0.55, Smooth(2.2, 2.8, best));
  }
  return c;
}

// A clipped hedge of small leaves, painted back to front.
Image Hedge() {
  const int n = kBandSide * kSamples;
  Image canvas(n, n);
  // Deep shadow inside the hedge.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double u = (x + 0.5) / n, v = (y + 0.5) / n;
      canvas.At(x, y) = Rgb(0.05, 0.12, 0.04) * (0.6 + 0.8 * Fbm(u, v, 10, 3, 71));
    }
  Rng rng(72);
  const int leaves = 1500;
  for (int i = 0; i < leaves; ++i) {
    const double depth = static_cast<double>(i) / leaves;  // later leaves are nearer and lit
    const double cu = rng.Uniform(), cv = rng.Uniform(-0.03, 1.03);
    const double angle = rng.Uniform(0, 2 * kPi);
    const double len = rng.Uniform(2.6, 4.2) / 100.0, wid = len * rng.Uniform(0.38, 0.55);
    const double hue = rng.Uniform();
    Rgb leaf = Lerp(Hex(0x2F6B1F), Hex(0x5E9A2E), hue);
    if (rng.Chance(0.15)) leaf = Lerp(leaf, Hex(0x8DBE4A), 0.5);  // young leaves
    leaf = leaf * (0.45 + 0.75 * depth);
    const double ca = std::cos(angle), sa = std::sin(angle);
    const int x0 = static_cast<int>(std::floor((cu - len) * n)), x1 = static_cast<int>(std::ceil((cu + len) * n));
    const int y0 = std::max(0, static_cast<int>(std::floor((cv - len) * n)));
    const int y1 = std::min(n - 1, static_cast<int>(std::ceil((cv + len) * n)));
    for (int y = y0; y <= y1; ++y)
      for (int xr = x0; xr <= x1; ++xr) {
        const double u = (xr + 0.5) / n, v = (y + 0.5) / n;
        const double dx = u - cu, dy = v - cv;
        const double a = (dx * ca + dy * sa) / len, b = (-dx * sa + dy * ca) / wid;
        // Leaf outline: pointed at both ends.
        const double half = std::sqrt(std::max(0.0, 1 - a * a)) * (1 - 0.25 * a * a);
        if (std::abs(a) >= 1 || std::abs(b) > half) continue;
        const double across = std::abs(b) / std::max(half, 1e-6);
        Rgb c = leaf * (1.05 - 0.35 * across);
        if (std::abs(b) < 0.07) c = c * 1.25;      // midrib
        c = c * (1 + 0.25 * Clamp01(-(a * 0.5 + b * 0.5)));  // lit towards the top left
        const int x = ((xr % n) + n) % n;
        canvas.At(x, y) = c;
      }
  }
  Image out(kBandSide, kBandSide);
  for (int y = 0; y < kBandSide; ++y)
    for (int x = 0; x < kBandSide; ++x) {
      Rgb sum;
      for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i) sum += canvas.At(x * kSamples + i, y * kSamples + j);
      out.At(x, y) = sum * (1.0 / (kSamples * kSamples));
    }
  return out;
}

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

// The way out: a bright doorway in a stone wall under a green EXIT sign.
Rgb RealExit(double u, double v) {
  Rgb c = Stone(u, v) * 0.78;
  // The doorway: arched, open to bright daylight.
  const double cx = 0.5, half = 0.27, spring = 0.55, bottom = 1.0;
  const double dx = (u - cx) / half;
  const double arch_top = spring - std::sqrt(std::max(0.0, 1 - dx * dx)) * 0.22;
  const bool inside = std::abs(dx) < 1 && v > arch_top && v <= bottom;
  // Stone frame around the doorway.
  const double frame = 0.045;
  const double fdx = (u - cx) / (half + frame);
  const double frame_top = spring - std::sqrt(std::max(0.0, 1 - fdx * fdx)) * (0.22 + frame);
  const bool in_frame = std::abs(fdx) < 1 && v > frame_top;
  if (in_frame && !inside) {
    const double g = Fbm(u, v, 30, 2, 81);
    c = Lerp(Hex(0xB8AE98), Hex(0xD6CCB4), g);
    // Voussoir joints.
    const double ang = std::atan2(v - spring, u - cx);
    if (v < spring && std::abs(std::sin(ang * 9)) < 0.12) c = c * 0.6;
    if (v >= spring && Frac(v * 8) < 0.06) c = c * 0.6;
  }
  if (inside) {
    // Sky fading to a bright horizon, a green meadow and a path leading out.
    const double depth = (v - arch_top) / (bottom - arch_top);
    if (v < 0.78) {
      c = Lerp(Hex(0xFFF8D8), Hex(0xFFFFFF), Clamp01(depth * 2));
      c = Lerp(c, Hex(0x9CD6FF), Clamp01(1 - (v - 0.3) * 4) * 0.4);
    } else {
      const double path = std::abs(u - cx) < 0.04 + (v - 0.78) * 0.9;
      c = path ? Lerp(Hex(0xE8D8A8), Hex(0xC8B078), (v - 0.78) * 4)
               : Lerp(Hex(0x9BE060), Hex(0x4FA83A), (v - 0.78) * 4);
    }
  } else {
    // Light spilling out onto the wall around the doorway.
    const double ex = std::max(0.0, std::abs(u - cx) - half), ey = std::max(0.0, arch_top - v);
    const double spill = std::exp(-(ex * ex + ey * ey) * 60);
    c = c + Rgb(0.55, 0.48, 0.30) * (0.55 * spill);
  }
  // The sign.
  const double sx0 = 0.16, sx1 = 0.84, sy0 = 0.06, sy1 = 0.24;
  if (u > sx0 && u < sx1 && v > sy0 && v < sy1) {
    const double bevel = std::min(std::min(u - sx0, sx1 - u), std::min(v - sy0, sy1 - v)) * 100.0;
    c = bevel < 1.2 ? Hex(0xDDE6DD) : Hex(0x0E9F3A);
    if (SignText(u, v, 9.0, 12.0, nullptr)) c = Hex(0xFFFFFF);
  } else {
    const double ex = std::max({sx0 - u, u - sx1, 0.0}), ey = std::max({sy0 - v, v - sy1, 0.0});
    c = c + Rgb(0.1, 0.5, 0.2) * (0.45 * std::exp(-(ex * ex + ey * ey) * 900));
  }
  return c;
}

// ---------------------------------------------------------------- weird set

Rgb Neon(int i) {
  static const Rgb kNeon[] = {Hex(0xFF2E93), Hex(0x16E0F0), Hex(0xFFE81F), Hex(0x7CFF2B), Hex(0xFF8A1F),
                              Hex(0x9B4DFF)};
  return kNeon[((i % 6) + 6) % 6];
}

// Rainbow checks with bevelled edges.
Rgb Checks(double u, double v) {
  // Six across and four down: square on screen, and an even count across so
  // the pattern carries on into the next cell.
  const int n = 6, m = 4;
  const int i = static_cast<int>(std::floor(u * n)) % n, j = static_cast<int>(std::floor(v * m));
  const double lx = Frac(u * n), ly = Frac(v * m);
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

// Glossy polka dots on a hexagonal lattice.
Rgb Dots(double u, double v) {
  Rgb c = Hex(0xFFE12E);
  const int cols = 4, rows = 5;
  double best = 1e9;
  int bi = 0, bj = 0;
  double bdx = 0, bdy = 0;
  for (int j = -1; j <= rows; ++j)
    for (int i = -1; i <= cols; ++i) {
      const double cu = (i + ((j & 1) ? 0.5 : 0.0) + 0.25) / cols, cv = (j + 0.5) / rows;
      const double dx = (u - cu) * 100, dy = (v - cv) * 100 * 0.74;  // round on screen
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d < best) best = d, bi = i, bj = j, bdx = dx, bdy = dy;
    }
  // Background stripes between the dots.
  if (Frac((u * 8 + v * 4)) < 0.5) c = Hex(0xFFD21A);
  if (best < 9.5) {
    const int idx = ((bi % cols) + cols) % cols + bj * 2;
    Rgb dot = (idx % 3 == 0) ? Hex(0xE8157A) : (idx % 3 == 1) ? Hex(0x1A9BF0) : Hex(0x7A2BE8);
    dot = dot * (1.0 - 0.35 * Clamp01((bdx + bdy) / 10.0));
    const double hl = std::sqrt((bdx + 3.5) * (bdx + 3.5) + (bdy + 3.5) * (bdy + 3.5));
    if (hl < 2.2) dot = Lerp(dot, Hex(0xFFFFFF), 0.85);
    c = best > 8.3 ? Hex(0x222222) : dot;
  } else if (best < 11) {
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

// The way out, weird style: a glowing doorway full of light under a neon EXIT.
Rgb WeirdExit(double u, double v) {
  Rgb c = Lerp(Hex(0x14002A), Hex(0x000000), v);
  // Radiating light from the doorway.
  // Mirror-symmetric (|dx|), so the left and right edges meet.
  const double dx = std::abs(u - 0.5) * 1.36, dy = v - 0.62;
  const double ang = std::atan2(dy, dx);
  if (Frac(ang / (2 * kPi) * 16) < 0.5) c = c + Hex(0x2A1050);
  const double x0 = 0.28, x1 = 0.72, y0 = 0.34;
  const double ex = std::max({x0 - u, u - x1, 0.0}) * 100, ey = std::max(y0 - v, 0.0) * 100;
  const double e = std::sqrt(ex * ex + ey * ey);
  if (e == 0) {
    // Inside: white light with a rainbow rim.
    const double rim = std::min(std::min(u - x0, x1 - u) * 100, (v - y0) * 100);
    c = rim < 4 ? Hsv(v * 2 + u, 0.8, 1.0) : Lerp(Hex(0xFFFFFF), Hex(0xD8FFE6), Clamp01((v - y0) * 1.5));
    // An arrow pointing into the doorway.
    const double ax = std::abs(u - 0.5) * 100, ay = (0.92 - v) * 100;
    if ((ay > 0 && ay < 22 && ax < 5) || (ay >= 22 && ay < 36 && ax < 14 - (ay - 22))) c = Hex(0x12C04A);
  } else {
    c = c + Hex(0x7CFF6B) * (0.9 * std::exp(-e * 0.35));
  }
  double glow = 1;
  const bool letter = SignText(u, v, 8.0, 17.0, &glow);
  if (letter) c = Hex(0xE8FFE8);
  else c = c + Hex(0x3CFF5A) * (0.9 * std::exp(-glow * glow * 60));
  return c;
}

}  // namespace

Image TextureFace(TextureSet set, int n) {
  if (set == TextureSet::kReal) {
    switch (n) {
      case 1: return Render(kBandSide, kBandSide, kSamples, Brick);
      case 2: return Render(kBandSide, kBandSide, kSamples, Stone);
      case 3: return Render(kBandSide, kBandSide, kSamples, Wood);
      case 4: return Render(kBandSide, kBandSide, kSamples, Leather);
      case 5: return Render(kBandSide, kBandSide, kSamples, Marble);
      case 6: return Render(kBandSide, kBandSide, kSamples, Metal);
      case 7: return Hedge();
      default: return Render(kBandSide, kBandSide, kSamples, RealExit);
    }
  }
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

Image BandsFrom(const Image& face) {
  // Blur grows with the distance a band is drawn at, and the light falls.
  static constexpr double kSigma[kBands] = {0.0, 0.7, 1.15, 1.6, 2.4};
  static constexpr double kLight[kBands] = {1.0, 0.88, 0.77, 0.67, 0.58};
  static constexpr double kGreyMix[kBands] = {0.0, 0.03, 0.06, 0.10, 0.14};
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
