#pragma once
// The level editor's grid: a level as the page paints it, one byte a cell,
// and its way to and from a level picture. Everything the editor knows about
// levels comes from the game's own code: the legend (core/level.h), the
// rules (tools/levelrules), the generator (tools/gen/levels.h) and the frame
// (core/frame.h).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/expected.h"
#include "platform/picture.h"
#include "tools/levelrules/level_rules.h"

namespace mc::editor {

// What a grid cell holds: the map's cell codes (0 floor, 1 to 7 walls, 8
// exit), and kStartMark for the start, which the map keeps as floor.
inline constexpr std::uint8_t kStartMark = 9;
inline constexpr std::uint8_t kLastMark = kStartMark;

// The sides a new grid may have; an opened picture may be narrower, as the
// game plays any level from 1 cell a side.
inline constexpr int kSmallestGrid = 5;
inline constexpr int kLargestGrid = 255;

struct Grid {
  int side = 0;
  std::vector<std::uint8_t> cells;  // row by row from the top, side x side

  Grid() = default;
  explicit Grid(int s) : side(s), cells(static_cast<std::size_t>(s) * static_cast<std::size_t>(s), 0) {}
  std::uint8_t& At(int x, int y) { return cells[static_cast<std::size_t>(y) * side + x]; }
  std::uint8_t At(int x, int y) const { return cells[static_cast<std::size_t>(y) * side + x]; }
  bool operator==(const Grid&) const = default;
};

// The level picture of a grid, in the legend's colours: the file the game
// reads back as the same cells, start and exit.
Picture PictureOf(const Grid& grid);

// A picture opened in the editor: its cells as the game reads them, and
// what of the picture the grid cannot keep (colours outside the legend,
// rows below the square, starts the game does not use), in the rules' words.
struct Opened {
  Grid grid;
  std::vector<std::string> notes;
};

// Why not, when the game would refuse the picture as a level.
Expected<Opened, std::string> OpenPicture(const Picture& picture);

// The rules' findings on the grid, as JSON for the page:
// {"errors":N,"advice":N,"findings":[{"severity":"error","rule":"start",
//  "x":3,"y":4,"text":"..."}]}
std::string FindingsJson(const levels::LevelReport& report);

// A JSON string literal of `text`.
std::string JsonString(const std::string& text);

}  // namespace mc::editor
