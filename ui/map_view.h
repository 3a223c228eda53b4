#pragma once
// The map (M during play): the maze as far as the player has seen it,
// drawn over the window's picture, never into the view. It is drawn as the
// view shows the maze, which is the level picture mirrored left to right:
// facing up the map, what is on its left is on the view's left.

#include <array>

#include "core/cell_map.h"
#include "core/explored.h"
#include "core/korvan_mod.h"
#include "core/render.h"
#include "platform/rect.h"
#include "platform/surface.h"

namespace mc {

// The colour of each cell code on the map: 0 the floor, 1 to 7 the walls,
// 8 the exit.
using MapColours = std::array<Pixel, 9>;

inline constexpr double kWallContrast = 2.0;

// Walls in the average colour of their texture, darkened where needed to
// stand a clear step from the pale floor (a contrast ratio of at least
// kWallContrast), the exit the green of its sign.
MapColours MapColoursOf(const WallPictures& walls);

// A point on the map picture, in pixels.
struct MapPoint {
  double x = 0;
  double y = 0;
};

// Where the map of a `side`-cell maze with `cell`-pixel cells and its
// top-left corner at (left, top) draws a position in the maze. Cells are
// drawn as the walk tests them (cell n holds positions that round to n),
// mirrored as the view shows the maze.
MapPoint MapPointOf(double x, double y, int side, int cell, int left, int top);

// How far apart two colours look: the contrast ratio of their relative
// luminances, from 1 (the same lightness) to 21 (black and white).
double ContrastRatio(Pixel a, Pixel b);

// Cells never get smaller than this: a large level's map shows the part
// around the player rather than cells too small to read.
inline constexpr int kLeastMapCell = 8;

// The largest whole number of pixels a cell that fits a map of `side`
// cells in a `width` x `height` area with a margin, at least kLeastMapCell
// and at most 24.
int MapCellPixels(int side, int width, int height);

// Where the map stands in a `width` x `height` target with the player at
// (x, y): the room it fills (centred, the whole map where it fits), its
// cell size, and where the map's top-left corner falls, which puts the
// player in the middle of the room when the map is larger than the room,
// but keeps the room full of map.
struct MapFrame {
  Rect window;
  int cell = kLeastMapCell;
  int left = 0, top = 0;
};
MapFrame MapFrameOf(int side, int width, int height, double x, double y);

// Paints the map centred on `target`: unseen cells as fog, seen ones in
// their colour, and the player as a long notched arrow, outlined in black,
// its tip at the player's position and pointing the way a step goes.
void PaintMap(Surface& target, const CellMap& map, const ExploredCells& seen, const KORVAN_MOD& pose,
              const MapColours& colours);

}  // namespace mc
