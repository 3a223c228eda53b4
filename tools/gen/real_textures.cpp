// The realistic set: brick, stone, wood, leather, marble, riveted steel,
// a hedge, and a doorway out into daylight.

#include <algorithm>
#include <cmath>

#include "tools/gen/noise.h"
#include "tools/gen/rng.h"
#include "tools/gen/texture_faces.h"

namespace mc::gen::faces {

namespace {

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
  // The plates' top edges catch the light and their bottom edges are in
  // shadow. Their side edges meet at the cell edge, where one cell's plate
  // stands beside the next one's: both turn down into the joint alike, so
  // the joint looks the same from either side and not like a cut.
  c = c * (1 - 0.18 * Smooth(2.5, 0.8, ex) + 0.22 * Smooth(2.5, 0.8, ey) *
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

// The white figure on the exit sign, x texels from the middle of the face
// and y texels from its top: a doorway, open at the foot, with an arrow
// pointing up inside it.
bool SignPictogram(double x, double y) {
  const double ax = std::abs(x);
  const bool frame = ax < 12.0 && y > 6.5 && y < 24.0 && (ax > 9.8 || y < 8.7);
  const bool head = y > 10.0 && y < 16.5 && ax < (y - 10.0) * 1.0;
  const bool shaft = y >= 16.5 && y < 22.5 && ax < 2.2;
  return frame || head || shaft;
}

// Dressed stone blocks in courses, laid out the same on both sides of the
// face's middle (as masons set a doorway's surround), so the face is its own
// mirror image without looking folded.
Rgb Ashlar(double u, double v) {
  const double x = std::abs(u - 0.5) * 100.0, y = v * 100.0;  // texels from the middle, from the top
  const double course_h = 12.5, block_w = 25.0;
  const int course = static_cast<int>(std::floor(y / course_h));
  const double bx = (x + ((course & 1) ? 0.0 : block_w / 2)) / block_w;
  const int block = static_cast<int>(std::floor(bx));
  const double lx = Frac(bx), ly = Frac(y / course_h);
  const double ex = std::min(lx, 1 - lx) * block_w, ey = std::min(ly, 1 - ly) * course_h;
  const double grain = Fbm(u, v, 40, 3, 25);
  const double e = std::min(ex, ey) + (Fbm(u, v, 25, 2, 28) - 0.5) * 1.4;
  if (e < 0.8) return Rgb(0.20, 0.19, 0.17) * (0.8 + 0.4 * grain);
  const double tone = Hash01(course, block, 0, 29);
  Rgb c = Lerp(Hex(0x8A857A), Hex(0xA39578), tone) * (0.86 + 0.2 * Hash01(course, block, 1, 29));
  c = c * (0.74 + 0.42 * grain) * (0.9 + 0.2 * Fbm(u, v, 10, 2, 26));
  // Lit from above: bright top edges, shaded bottom edges.
  const double top = Smooth(2.0, 0.8, ly * course_h), bottom = Smooth(2.0, 0.8, (1 - ly) * course_h);
  return c * (1 + 0.14 * top - 0.24 * bottom - 0.08 * Smooth(2.0, 0.8, ex));
}

// The way out: a bright doorway in a stone wall under a green exit sign.
Rgb RealExit(double u, double v) {
  Rgb c = Ashlar(u, v) * 0.85;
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
  // The sign: a green panel lit from within, with a white doorway and an
  // arrow pointing up through it. No lettering: a word would read backwards
  // on the faces the renderer draws mirrored.
  const double sx0 = 0.27, sx1 = 0.73, sy0 = 0.035, sy1 = 0.265;
  if (u > sx0 && u < sx1 && v > sy0 && v < sy1) {
    const double bevel = std::min(std::min(u - sx0, sx1 - u), std::min(v - sy0, sy1 - v)) * 100.0;
    c = bevel < 1.2 ? Hex(0xDDE6DD) : Lerp(Hex(0x19C24E), Hex(0x0B8A33), (v - sy0) / (sy1 - sy0));
    if (SignPictogram((u - 0.5) * 100.0, v * 100.0)) c = Hex(0xFFFFFF);
  } else {
    const double ex = std::max({sx0 - u, u - sx1, 0.0}), ey = std::max({sy0 - v, v - sy1, 0.0});
    c = c + Rgb(0.1, 0.5, 0.2) * (0.45 * std::exp(-(ex * ex + ey * ey) * 900));
  }
  return c;
}

}  // namespace

Image RealFace(int n) {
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

}  // namespace mc::gen::faces
