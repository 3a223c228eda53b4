#include "ui/map_view.h"

#include <algorithm>
#include <cmath>

#include "core/movement.h"

namespace mc {

namespace {

constexpr Pixel kFog = MakePixel(40, 40, 48);
constexpr Pixel kPanel = MakePixel(16, 16, 20);
constexpr Pixel kFrame = MakePixel(192, 192, 192);
constexpr Pixel kFloor = MakePixel(150, 150, 140);
constexpr Pixel kExitGreen = MakePixel(20, 170, 70);
constexpr Pixel kArrow = MakePixel(255, 220, 40);
constexpr Pixel kArrowEdge = MakePixel(0, 0, 0);
constexpr int kMargin = 24;

Pixel AverageOf(const Surface& picture) {
  if (picture.Width() <= 0 || picture.Height() <= 0) return kFloor;
  std::uint64_t r = 0, g = 0, b = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    const Pixel* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) {
      r += (row[x] >> 16) & 0xFF;
      g += (row[x] >> 8) & 0xFF;
      b += row[x] & 0xFF;
    }
  }
  const auto n = static_cast<std::uint64_t>(picture.Width()) * static_cast<std::uint64_t>(picture.Height());
  return MakePixel(static_cast<unsigned>(r / n), static_cast<unsigned>(g / n), static_cast<unsigned>(b / n));
}

void Fill(Surface& s, int x0, int y0, int w, int h, Pixel colour) {
  const int x1 = std::min(s.Width(), x0 + w), y1 = std::min(s.Height(), y0 + h);
  for (int y = std::max(0, y0); y < y1; ++y) std::fill(s.Row(y) + std::max(0, x0), s.Row(y) + std::max(x1, 0), colour);
}

// Which side of the edge (ax, ay) -> (bx, by) the point is on.
double Side(double px, double py, double ax, double ay, double bx, double by) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// A filled triangle, sampled at pixel centres.
void FillTriangle(Surface& s, const std::array<double, 6>& p, Pixel colour) {
  const int x0 = static_cast<int>(std::floor(std::min({p[0], p[2], p[4]})));
  const int x1 = static_cast<int>(std::ceil(std::max({p[0], p[2], p[4]})));
  const int y0 = static_cast<int>(std::floor(std::min({p[1], p[3], p[5]})));
  const int y1 = static_cast<int>(std::ceil(std::max({p[1], p[3], p[5]})));
  for (int y = std::max(0, y0); y <= std::min(s.Height() - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(s.Width() - 1, x1); ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      const double a = Side(cx, cy, p[0], p[1], p[2], p[3]);
      const double b = Side(cx, cy, p[2], p[3], p[4], p[5]);
      const double c = Side(cx, cy, p[4], p[5], p[0], p[1]);
      if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) s.Row(y)[x] = colour;
    }
}

}  // namespace

MapColours MapColoursOf(const WallPictures& walls) {
  MapColours colours{};
  colours[cell::kOpen] = kFloor;
  for (int code = cell::kFirstWall; code < cell::kExit; ++code)
    colours[static_cast<std::size_t>(code)] = AverageOf(walls[static_cast<std::size_t>(code - 1)]);
  colours[cell::kExit] = kExitGreen;
  return colours;
}

int MapCellPixels(int side, int width, int height) {
  if (side <= 0) return 2;
  return std::clamp(std::min(width - 2 * kMargin, height - 2 * kMargin) / side, 2, 24);
}

void PaintMap(Surface& target, const CellMap& map, const ExploredCells& seen, const KORVAN_MOD& pose,
              const MapColours& colours) {
  const int side = map.Side();
  if (side <= 0 || seen.Side() != side) return;
  const int cell = MapCellPixels(side, target.Width(), target.Height());
  const int size = side * cell;
  const int left = (target.Width() - size) / 2, top = (target.Height() - size) / 2;
  Fill(target, left - 6, top - 6, size + 12, size + 12, kFrame);
  Fill(target, left - 4, top - 4, size + 8, size + 8, kPanel);
  // Mirrored: map column x shows the maze's column side - 1 - x.
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int mx = side - 1 - x;
      const Pixel colour = seen.Seen(x, y) ? colours[std::min<std::size_t>(map(x, y), cell::kExit)] : kFog;
      Fill(target, left + mx * cell, top + y * cell, cell, cell, colour);
    }

  // The arrow: at the player's place on the renderer's grid, pointing the
  // way Up steps (the tables' direction at Angle + 480), mirrored as the map.
  const int index = int{pose.Angle} + kForwardOffset;
  if (!AngleTable::Contains(index)) return;
  double fx = -pose.CosTable(index), fy = -pose.SinTable(index);
  const double length = std::hypot(fx, fy);
  if (length == 0) return;
  fx /= length;
  fy /= length;
  const double px = left + (side - pose.PlayerX) * cell, py = top + pose.PlayerY * cell;
  const double r = std::max(6.0, 0.9 * cell);
  const std::array<double, 6> tip{px + fx * r,          py + fy * r,         px - fx * r * 0.6 - fy * r * 0.6,
                                  py - fy * r * 0.6 + fx * r * 0.6, px - fx * r * 0.6 + fy * r * 0.6,
                                  py - fy * r * 0.6 - fx * r * 0.6};
  const std::array<double, 6> edge{px + fx * (r + 2),          py + fy * (r + 2),
                                   px - fx * (r + 1) * 0.6 - fy * (r + 2) * 0.6,
                                   py - fy * (r + 1) * 0.6 + fx * (r + 2) * 0.6,
                                   px - fx * (r + 1) * 0.6 + fy * (r + 2) * 0.6,
                                   py - fy * (r + 1) * 0.6 - fx * (r + 2) * 0.6};
  FillTriangle(target, edge, kArrowEdge);
  FillTriangle(target, tip, kArrow);
}

}  // namespace mc
