/*
 * Measures how far a point lies from stroked block lettering, so a caller can paint thick letters
 * by thresholding that distance. Glyph maps each character to polylines in unit glyph coordinates.
 * TextDistance places glyph i at i * advance, scales only its x by glyph_width, and takes the
 * smallest point-to-segment distance over every stroke. TextWidth gives the span that same layout
 * covers.
 */
#include "tools/gen/font.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mc::gen {

namespace {

struct Pt {
  double x, y;
};
using Stroke = std::vector<Pt>;

// Characters not listed return no strokes, so TextDistance keeps its 1e9 result for them.
std::vector<Stroke> Glyph(char c) {
  switch (c) {
    case 'A': return {{{0, 1}, {0, 0.25}, {0.25, 0}, {0.75, 0}, {1, 0.25}, {1, 1}}, {{0, 0.55}, {1, 0.55}}};
    case 'C': return {{{1, 0.12}, {0.85, 0}, {0.18, 0}, {0, 0.18}, {0, 0.82}, {0.18, 1}, {0.85, 1}, {1, 0.88}}};
    case 'E': return {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {{0, 0.5}, {0.75, 0.5}}};
    case 'M': return {{{0, 1}, {0, 0}, {0.5, 0.55}, {1, 0}, {1, 1}}};
    case 'R': return {{{0, 1}, {0, 0}, {0.8, 0}, {1, 0.15}, {1, 0.35}, {0.8, 0.5}, {0, 0.5}}, {{0.55, 0.5}, {1, 1}}};
    case 'S':
      return {{{1, 0.12}, {0.85, 0}, {0.15, 0}, {0, 0.15}, {0, 0.35}, {0.15, 0.5}, {0.85, 0.5}, {1, 0.65},
               {1, 0.85}, {0.85, 1}, {0.15, 1}, {0, 0.88}}};
    case 'T': return {{{0, 0}, {1, 0}}, {{0.5, 0}, {0.5, 1}}};
    case 'Z': return {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
    default: return {};
  }
}

// Projects p onto the line through a and b, clamping the parameter to 0..1 so the nearest point
// stays on the segment; a zero-length segment measures to a. Example: p (0.5, 1), a (0, 0), b (1,
// 0) gives t 0.5 and distance 1.
double SegmentDistance(Pt p, Pt a, Pt b) {
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double wx = p.x - a.x, wy = p.y - a.y;
  const double len2 = vx * vx + vy * vy;
  const double t = len2 > 0 ? std::clamp((wx * vx + wy * vy) / len2, 0.0, 1.0) : 0.0;
  const double dx = wx - t * vx, dy = wy - t * vy;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

double TextDistance(const std::string& text, double x, double y, double advance, double glyph_width) {
  double best = 1e9;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const double left = static_cast<double>(i) * advance;
    // Glyphs more than half a glyph height away horizontally are skipped, so only distances under
    // 0.5 are certain to be the true nearest.
    if (x < left - 0.5 || x > left + glyph_width + 0.5) continue;
    for (const Stroke& s : Glyph(text[i])) {
      for (std::size_t k = 0; k + 1 < s.size(); ++k) {
        const Pt a{left + s[k].x * glyph_width, s[k].y};
        const Pt b{left + s[k + 1].x * glyph_width, s[k + 1].y};
        best = std::min(best, SegmentDistance({x, y}, a, b));
      }
    }
  }
  return best;
}

double TextWidth(const std::string& text, double advance, double glyph_width) {
  if (text.empty()) return 0;
  // Example: "MAZE" at advance 1 and width 0.8 is 3 * 1 + 0.8 = 3.8.
  return static_cast<double>(text.size() - 1) * advance + glyph_width;
}

}  // namespace mc::gen
