#pragma once
// The rules a level picture must keep for the game to draw and finish it
// (the colour legend and the renderer's limits), checked on a decoded picture.
// levelcheck, the generator and the tests share this one implementation.

#include <string>
#include <vector>

#include "core/render.h"
#include "platform/picture.h"

namespace mc::levels {

// The longest sight line the renderer can draw: 1850 steps of 1/37 cell.
inline constexpr double kMaxSightCells = 50.0;

// An error: the game cannot play the level well. Advice: the game plays it,
// but a level maker probably meant something else (or the shipped levels'
// own standard is not met).
enum class Severity { kError, kAdvice };

// Which rule a finding is about; tests match on it, people read `text`.
enum class Rule {
  kWidth,          // the picture is 0 or more than 255 pixels wide
  kHeight,         // shorter than wide (rows of the square map would be undefined); taller is advice
  kColour,         // a pixel that is not one of the legend's colours
  kStart,          // no green pixel, or more than one
  kExit,           // no red pixel
  kBorder,         // an open, start or exit cell on the outer border of the square map
  kUnreachable,    // no exit can be walked to from the start (4-neighbour moves through open cells)
  kSightLine,      // a ray from an open cell crosses more than 50 cells before it meets a wall
  kWallColours,    // (advice) one of the seven wall colours is not used, as every shipped level does
  kClosedOff,      // (advice) open cells that cannot be walked to from the start
};

struct Finding {
  Severity severity = Severity::kError;
  Rule rule = Rule::kWidth;
  int x = -1;  // the cell concerned, or -1 when the finding is about the whole picture
  int y = -1;
  std::string text;
};

struct LevelReport {
  int width = 0;
  int start_x = -1, start_y = -1;
  int exits = 0;
  int open_cells = 0;        // open floor cells (start included)
  int route_cells = -1;      // the shortest walk from the start to an exit, in cell moves (-1: none)
  double longest_sight = 0;  // the longest ray found, in cells
  std::vector<Finding> findings;

  // No errors: the game plays the level well.
  bool Ok() const;
  // No errors and no advice either: the standard of the shipped levels.
  bool Strict() const { return findings.empty(); }
  int Errors() const;
  int Advice() const { return static_cast<int>(findings.size()) - Errors(); }
  int Count(Rule rule) const;
};

// How closely the sight-line rule looks: rays over this many directions,
// by default every direction of the angle tables, from sample points of
// each open cell.
struct SightOptions {
  bool enabled = true;
  int directions = kFullTurn;
};

LevelReport CheckLevel(const Picture& picture, const SightOptions& sight = {});

// Human-readable lines, each "(x, y): text" or just text, errors first.
std::vector<std::string> Describe(const LevelReport& report);

// Rule names for people: "start", "sight line", ...
const char* RuleName(Rule rule);

}  // namespace mc::levels
