#pragma once
// Our own block lettering, drawn as thick strokes: the title's "MAZECASTER".
// Coordinates of a glyph: x 0..1 across, y 0..1 down.

#include <string>

namespace mc::gen {

// Distance from (x, y) to the strokes of the text, in glyph heights. The text
// starts at x = 0, each glyph `advance` wide (1 = as wide as tall); characters
// without strokes give a large distance.
double TextDistance(const std::string& text, double x, double y, double advance = 1.0, double glyph_width = 0.8);

// Width of the text in glyph heights for the same advance.
double TextWidth(const std::string& text, double advance = 1.0, double glyph_width = 0.8);

}  // namespace mc::gen
