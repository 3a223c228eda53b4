#include "ui/map_view.h"

#include <algorithm>
#include <cmath>

#include "core/movement.h"

namespace mc {

namespace {

constexpr Pixel kFog = MakePixel(40, 40, 48);
constexpr Pixel kPanel = MakePixel(16, 16, 20);
constexpr Pixel kFrame = MakePixel(192, 192, 192);
constexpr Pixel kFloor = MakePixel(224, 224, 212);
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

// The part of the target a map may draw on.
struct Clip {
  int x0, y0, x1, y1;  // x0 <= x < x1, y0 <= y < y1
};

Clip WholeOf(const Surface& s) { return {0, 0, s.Width(), s.Height()}; }

void Fill(Surface& s, int x0, int y0, int w, int h, Pixel colour, const Clip& clip) {
  const int x1 = std::min(clip.x1, x0 + w), y1 = std::min(clip.y1, y0 + h);
  x0 = std::max(clip.x0, x0);
  for (int y = std::max(clip.y0, y0); y < y1; ++y)
    if (x0 < x1) std::fill(s.Row(y) + x0, s.Row(y) + x1, colour);
}

void Fill(Surface& s, int x0, int y0, int w, int h, Pixel colour) { Fill(s, x0, y0, w, h, colour, WholeOf(s)); }

// Which side of the edge (ax, ay) -> (bx, by) the point is on.
double Side(double px, double py, double ax, double ay, double bx, double by) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// A filled triangle, sampled at pixel centres, within `clip`.
void FillTriangle(Surface& s, const std::array<double, 6>& p, Pixel colour, const Clip& clip) {
  const int x0 = static_cast<int>(std::floor(std::min({p[0], p[2], p[4]})));
  const int x1 = static_cast<int>(std::ceil(std::max({p[0], p[2], p[4]})));
  const int y0 = static_cast<int>(std::floor(std::min({p[1], p[3], p[5]})));
  const int y1 = static_cast<int>(std::ceil(std::max({p[1], p[3], p[5]})));
  for (int y = std::max(clip.y0, y0); y <= std::min(clip.y1 - 1, y1); ++y)
    for (int x = std::max(clip.x0, x0); x <= std::min(clip.x1 - 1, x1); ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      const double a = Side(cx, cy, p[0], p[1], p[2], p[3]);
      const double b = Side(cx, cy, p[2], p[3], p[4], p[5]);
      const double c = Side(cx, cy, p[4], p[5], p[0], p[1]);
      if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) s.Row(y)[x] = colour;
    }
}

// An arrow `length` long whose tip is at `tip`, pointing along the unit
// vector (fx, fy): two triangles meeting at a notch a third of the way in
// from the back, twice as long as it is wide, yellow inside a black
// outline two pixels wide.
void PaintArrow(Surface& s, MapPoint tip, double fx, double fy, double length, const Clip& clip) {
  const auto shape = [&](double grow, Pixel colour) {
    const double half_width = 0.24 * length + grow;
    const double back_x = tip.x - fx * (length + grow), back_y = tip.y - fy * (length + grow);
    const double notch_x = tip.x - fx * (0.66 * length), notch_y = tip.y - fy * (0.66 * length);
    // A point this sharp loses its last pixel and a half to sampling at
    // pixel centres: drawn that much further, the first yellow pixel is
    // the player's place.
    const double nose = 1.5 + grow * 1.8;
    const double nose_x = tip.x + fx * nose, nose_y = tip.y + fy * nose;
    const double left_x = back_x - fy * half_width, left_y = back_y + fx * half_width;
    const double right_x = back_x + fy * half_width, right_y = back_y - fx * half_width;
    FillTriangle(s, {nose_x, nose_y, left_x, left_y, notch_x, notch_y}, colour, clip);
    FillTriangle(s, {nose_x, nose_y, notch_x, notch_y, right_x, right_y}, colour, clip);
  };
  shape(2.0, kArrowEdge);
  shape(0.0, kArrow);
}

// A channel of sRGB as linear light, for relative luminance.
double Linear(unsigned channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Pixel p) {
  return 0.2126 * Linear((p >> 16) & 0xFF) + 0.7152 * Linear((p >> 8) & 0xFF) + 0.0722 * Linear(p & 0xFF);
}

// The wall's own hue, darkened in small steps until it stands the contrast
// step from the floor: a marble wall stays a pale stone, only darker.
Pixel ApartFromFloor(Pixel wall) {
  double r = (wall >> 16) & 0xFF, g = (wall >> 8) & 0xFF, b = wall & 0xFF;
  Pixel shade = wall;
  while (ContrastRatio(shade, kFloor) < kWallContrast) {
    r *= 0.95;
    g *= 0.95;
    b *= 0.95;
    shade = MakePixel(static_cast<unsigned>(r), static_cast<unsigned>(g), static_cast<unsigned>(b));
  }
  return shade;
}

}  // namespace

double ContrastRatio(Pixel a, Pixel b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

MapPoint MapPointOf(double x, double y, int side, int cell, int left, int top) {
  // Cell n spans n - 0.5 to n + 0.5 here, as rounding to the nearest cell
  // finds it, and map column side - 1 - n shows it.
  return {left + (side - 0.5 - x) * cell, top + (y + 0.5) * cell};
}

MapColours MapColoursOf(const WallPictures& walls) {
  MapColours colours{};
  colours[cell::kOpen] = kFloor;
  for (int code = cell::kFirstWall; code < cell::kExit; ++code)
    colours[static_cast<std::size_t>(code)] = ApartFromFloor(AverageOf(walls[static_cast<std::size_t>(code - 1)]));
  colours[cell::kExit] = kExitGreen;
  return colours;
}

int MapCellPixels(int side, int width, int height) {
  if (side <= 0) return kLeastMapCell;
  return std::clamp(std::min(width - 2 * kMargin, height - 2 * kMargin) / side, kLeastMapCell, 24);
}

MapFrame MapFrameOf(int side, int width, int height, double x, double y) {
  MapFrame frame;
  frame.cell = MapCellPixels(side, width, height);
  const int size = std::max(0, side) * frame.cell;
  // The room the map may fill, at most the whole map.
  frame.window.w = std::min(size, std::max(0, width - 2 * kMargin));
  frame.window.h = std::min(size, std::max(0, height - 2 * kMargin));
  frame.window.x = (width - frame.window.w) / 2;
  frame.window.y = (height - frame.window.h) / 2;
  // The player in the middle of the room, but never a strip of nothing
  // beyond the map's edge while there is more map to show.
  const MapPoint at = MapPointOf(x, y, side, frame.cell, 0, 0);
  const auto place = [size](int room, double player) {
    return std::clamp(static_cast<int>(std::lround(room / 2.0 - player)), room - size, 0);
  };
  frame.left = frame.window.x + place(frame.window.w, at.x);
  frame.top = frame.window.y + place(frame.window.h, at.y);
  return frame;
}

void PaintMap(Surface& target, const CellMap& map, const ExploredCells& seen, const KORVAN_MOD& pose,
              const MapColours& colours) {
  const int side = map.Side();
  if (side <= 0 || seen.Side() != side) return;
  const MapFrame frame = MapFrameOf(side, target.Width(), target.Height(), pose.PlayerX, pose.PlayerY);
  const int cell = frame.cell;
  const Rect& room = frame.window;
  const int left = frame.left, top = frame.top;
  const Clip clip{std::max(0, room.x), std::max(0, room.y), std::min(target.Width(), room.Right()),
                  std::min(target.Height(), room.Bottom())};
  Fill(target, room.x - 6, room.y - 6, room.w + 12, room.h + 12, kFrame);
  Fill(target, room.x - 4, room.y - 4, room.w + 8, room.h + 8, kPanel);
  // Mirrored: map column x shows the maze's column side - 1 - x. Only the
  // cells that fall in the room are drawn.
  const int first_y = std::max(0, (room.y - top) / cell), last_y = std::min(side - 1, (room.Bottom() - top) / cell);
  const int first_mx = std::max(0, (room.x - left) / cell), last_mx = std::min(side - 1, (room.Right() - left) / cell);
  for (int y = first_y; y <= last_y; ++y)
    for (int mx = first_mx; mx <= last_mx; ++mx) {
      const int x = side - 1 - mx;
      const Pixel colour = seen.Seen(x, y) ? colours[std::min<std::size_t>(map(x, y), cell::kExit)] : kFog;
      Fill(target, left + mx * cell, top + y * cell, cell, cell, colour, clip);
    }

  // The arrow: its tip where the player stands, pointing the way Up steps
  // (the tables' direction at Angle + 480), mirrored as the map. Long and
  // notched at the back, so its heading cannot be read the wrong way round.
  const int index = int{pose.Angle} + kForwardOffset;
  if (!AngleTable::Contains(index)) return;
  double fx = -pose.CosTable(index), fy = -pose.SinTable(index);
  const double length = std::hypot(fx, fy);
  if (length == 0) return;
  fx /= length;
  fy /= length;
  const MapPoint tip = MapPointOf(pose.PlayerX, pose.PlayerY, side, cell, left, top);
  PaintArrow(target, tip, fx, fy, std::max(12.0, 1.8 * cell), clip);
}

}  // namespace mc
