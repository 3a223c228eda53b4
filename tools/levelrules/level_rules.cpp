#include "tools/levelrules/level_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <sstream>

#include "core/korvan_mod.h"
#include "core/level.h"
#include "core/render.h"
#include "tools/levelrules/breadth_first.h"

namespace mc::levels {

namespace {

constexpr int kListed = 12;  // findings listed per rule before they are summed up

class Collector {
 public:
  explicit Collector(LevelReport& report) : report_(report) {}
  void Add(Severity severity, Rule rule, int x, int y, std::string text) {
    int& n = counts_[static_cast<std::size_t>(rule)];
    ++n;
    if (x >= 0 && n > kListed) return;
    report_.findings.push_back({severity, rule, x, y, std::move(text)});
  }
  // One closing line for each rule that had more cells than were listed.
  void Finish() {
    for (std::size_t r = 0; r < counts_.size(); ++r) {
      if (counts_[r] <= kListed) continue;
      Severity severity = Severity::kError;
      for (const Finding& f : report_.findings)
        if (static_cast<std::size_t>(f.rule) == r) severity = f.severity;
      report_.findings.push_back({severity, static_cast<Rule>(r), -1, -1,
                                  "... and " + std::to_string(counts_[r] - kListed) + " more cells break this rule"});
    }
  }

 private:
  LevelReport& report_;
  std::array<int, 16> counts_{};
};

std::string Rgb(Pixel p) {
  std::ostringstream s;
  s << "(" << ((p >> 16) & 0xFF) << ", " << ((p >> 8) & 0xFF) << ", " << (p & 0xFF) << ")";
  return s.str();
}

// By wall code, from cell::kFirstWall.
const char* const kWallNames[] = {"cyan (0, 255, 255)",         "yellow (255, 255, 0)",  "blue (0, 0, 255)",
                                  "olive (128, 128, 0)",        "light grey (192, 192, 192)",
                                  "magenta (255, 0, 255)",      "white (255, 255, 255)"};
static_assert(std::size(kWallNames) == cell::kLastWall - cell::kFirstWall + 1);

constexpr bool IsWall(Byte code) { return code >= cell::kFirstWall && code <= cell::kLastWall; }

struct CellAt {
  int x = 0, y = 0;
};

struct Stray {
  int x = 0, y = 0;
  Pixel pixel = 0;
};

// The level as the game builds it, read once from the picture; every rule
// looks at this. Rows the picture lacks are undefined in the game (the
// height rule reports them); they are walls here, so that the other rules
// speak about the rows that exist.
struct Grid {
  int side = 0;
  std::vector<Byte> codes;      // row by row
  std::vector<bool> green;      // the cells painted as the start
  std::vector<CellAt> starts;   // the green cells in the order the game reads them, column by column
  std::vector<Stray> strays;    // pixels outside the legend, row by row
  std::array<int, cell::kLastWall + 1> wall_uses{};
  int exits = 0;
  int open_cells = 0;
  // The walk from the start the game uses (the last one read): how far each
  // cell is, and the shortest way to an exit (-1: none, or no start).
  Reached walk;
  int route_cells = -1;

  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * side + x; }
  Byte Code(int x, int y) const { return codes[Index(x, y)]; }
  bool HasStart() const { return !starts.empty(); }
  bool Walked(int x, int y) const { return walk.distance[Index(x, y)] >= 0; }
};

Grid ReadGrid(const Picture& picture) {
  Grid g;
  const int w = picture.width;
  const int rows = std::clamp(picture.height, 0, w);
  g.side = w;
  g.codes.assign(static_cast<std::size_t>(w) * w, cell::kFirstWall);
  g.green.assign(g.codes.size(), false);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < w; ++x) {
      const Pixel p = picture.At(x, y);
      const ColorRef c = ToColorRef(p);
      if (const auto code = CellCodeOfColor(c)) {
        g.codes[g.Index(x, y)] = *code;
        if (IsWall(*code)) ++g.wall_uses[*code];
      } else {
        g.codes[g.Index(x, y)] = cell::kOpen;
        g.strays.push_back({x, y, p});
      }
      if (c == legend::kStart) g.green[g.Index(x, y)] = true;
    }
  }
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < w; ++y)
      if (g.green[g.Index(x, y)]) g.starts.push_back({x, y});
  for (const Byte code : g.codes) {
    if (code == cell::kExit) ++g.exits;
    if (code == cell::kOpen) ++g.open_cells;
  }
  if (g.HasStart()) {
    const CellAt start = g.starts.back();
    g.walk = WalkFrom(w, start.x, start.y, [&](int x, int y) { return g.Code(x, y); });
    if (g.walk.first_end >= 0) g.route_cells = g.walk.distance[static_cast<std::size_t>(g.walk.first_end)];
  }
  return g;
}

// Distance from (px, py) along (ux, uy) to the first non-zero cell, walking
// the grid cell by cell as the renderer's rays do (cell = whole part of the
// coordinate). Stops early once past `limit`. Returns a negative value when
// the ray leaves the map first.
double RayLength(const Grid& g, double px, double py, double ux, double uy, double limit) {
  int cx = static_cast<int>(std::floor(px));
  int cy = static_cast<int>(std::floor(py));
  const int step_x = ux > 0 ? 1 : -1;
  const int step_y = uy > 0 ? 1 : -1;
  const double inf = 1e30;
  const double dt_x = ux != 0 ? std::abs(1.0 / ux) : inf;
  const double dt_y = uy != 0 ? std::abs(1.0 / uy) : inf;
  double next_x = ux > 0 ? (cx + 1 - px) * dt_x : ux < 0 ? (px - cx) * dt_x : inf;
  double next_y = uy > 0 ? (cy + 1 - py) * dt_y : uy < 0 ? (py - cy) * dt_y : inf;
  for (;;) {
    double t;
    if (next_x < next_y) {
      t = next_x;
      cx += step_x;
      next_x += dt_x;
    } else {
      t = next_y;
      cy += step_y;
      next_y += dt_y;
    }
    if (cx < 0 || cy < 0 || cx >= g.side || cy >= g.side) return -1.0;
    if (g.Code(cx, cy) != cell::kOpen) return t;
    if (t > limit) return t;
  }
}

// ------------------------------------------------------------------ rules
// Each adds its findings in the order levelcheck prints them.

// Whether there is a map at all: the other rules need one.
bool CheckWidth(const Picture& picture, Collector& out) {
  const int w = picture.width;
  if (w >= 1 && w <= kMaxLevelSide) return true;
  out.Add(Severity::kError, Rule::kWidth, -1, -1,
          "the picture is " + std::to_string(w) + " pixels wide; a level is 1 to " + std::to_string(kMaxLevelSide) +
              " pixels wide (one pixel a cell)");
  return false;
}

void CheckHeight(const Picture& picture, Collector& out) {
  const int w = picture.width;
  const std::string tall = std::to_string(picture.height);
  if (picture.height < w) {
    const std::string wide = std::to_string(w);
    out.Add(Severity::kError, Rule::kHeight, -1, -1,
            "the picture is " + tall + " rows tall but " + wide + " wide; the map is square (" + wide + " x " + wide +
                "), so the rows below the picture would be undefined");
  } else if (picture.height > w) {
    out.Add(Severity::kAdvice, Rule::kHeight, -1, -1,
            "the picture is " + tall + " rows tall; only the top " + std::to_string(w) +
                " rows (as many as it is wide) are read");
  }
}

void CheckColours(const Grid& g, Collector& out) {
  for (const Stray& s : g.strays)
    out.Add(Severity::kError, Rule::kColour, s.x, s.y,
            "colour " + Rgb(s.pixel) + " is not in the legend (the game would make it open floor)");
}

// Exactly one.
void CheckStart(const Grid& g, Collector& out) {
  if (!g.HasStart()) {
    out.Add(Severity::kError, Rule::kStart, -1, -1, "there is no start: paint exactly one pixel green (0, 255, 0)");
    return;
  }
  if (g.starts.size() == 1) return;
  for (const CellAt& s : g.starts)
    out.Add(Severity::kError, Rule::kStart, s.x, s.y,
            "one of " + std::to_string(g.starts.size()) +
                " starts; a level has exactly one (the game would use the last one in column order)");
}

void CheckExit(const Grid& g, Collector& out) {
  if (g.exits == 0)
    out.Add(Severity::kError, Rule::kExit, -1, -1, "there is no exit: paint at least one pixel red (255, 0, 0)");
}

// The outer ring of the square map must be walls, so that every ray from
// inside meets a non-zero cell within the map.
void CheckBorder(const Grid& g, Collector& out) {
  const int w = g.side;
  for (int y = 0; y < w; ++y) {
    for (int x = 0; x < w; ++x) {
      if (x != 0 && y != 0 && x != w - 1 && y != w - 1) continue;
      const Byte code = g.Code(x, y);
      if (IsWall(code)) continue;
      const char* what = g.green[g.Index(x, y)] ? "the start" : code == cell::kExit ? "an exit" : "open floor";
      out.Add(Severity::kError, Rule::kBorder, x, y,
              std::string(what) + " on the outer border; the border must be walls so the maze is enclosed");
    }
  }
}

// Walking: 4-neighbour moves through open cells from the start.
void CheckReachableExit(const Grid& g, Collector& out) {
  if (!g.HasStart() || g.exits == 0 || g.route_cells >= 0) return;
  const CellAt start = g.starts.back();
  out.Add(Severity::kError, Rule::kUnreachable, start.x, start.y,
          "no exit can be reached by walking from the start (moves between side-by-side open cells)");
}

// From every open cell: with collision off a player can walk through walls,
// so any open cell may be stood in. Samples: the cell's centre and four
// points near the corners of the square of positions that the game counts
// as that cell (whole number +- 0.5). A ray that leaves the map means an
// open border cell, which the border rule reports. Returns the longest
// sight line found, in cells.
double CheckSightLines(const Grid& g, int directions, Collector& out) {
  const int w = g.side;
  if (w < 3) return 0;
  const int n = std::max(4, directions);
  std::vector<double> ux(static_cast<std::size_t>(n)), uy(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    const double units = static_cast<double>(kFullTurn) * k / n;
    const double r = units * kDegreesPerUnit * kRadiansPerDegree;
    ux[static_cast<std::size_t>(k)] = -std::sin(r);
    uy[static_cast<std::size_t>(k)] = -std::cos(r);
  }
  const double offsets[5][2] = {{0, 0}, {-0.49, -0.49}, {0.49, -0.49}, {-0.49, 0.49}, {0.49, 0.49}};
  double longest = 0;
  for (int y = 1; y < w - 1; ++y) {
    for (int x = 1; x < w - 1; ++x) {
      if (g.Code(x, y) != cell::kOpen) continue;
      double worst = 0;
      int worst_k = 0;
      for (const auto& o : offsets) {
        const double px = x + o[0], py = y + o[1];
        // A point that draws from inside a wall.
        if (g.Code(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py))) != cell::kOpen) continue;
        for (int k = 0; k < n; ++k) {
          const double t = RayLength(g, px, py, ux[static_cast<std::size_t>(k)], uy[static_cast<std::size_t>(k)],
                                     kMaxSightCells + 1);
          if (t > worst) {
            worst = t;
            worst_k = k;
          }
        }
      }
      longest = std::max(longest, worst);
      if (worst > kMaxSightCells - 0.5) {
        std::ostringstream s;
        s.precision(3);
        s << "a line of sight crosses " << (worst > kMaxSightCells ? "more than 50" : "almost 50")
          << " cells of open floor (heading " << std::lround(static_cast<double>(kFullTurn) * worst_k / n)
          << " table units); the renderer's rays end after 50 cells";
        out.Add(Severity::kError, Rule::kSightLine, x, y, s.str());
      }
    }
  }
  return longest;
}

// All seven, so that regions are told apart by their walls: the shipped
// levels' standard, advice for anyone else's.
void CheckWallColours(const Grid& g, Collector& out) {
  for (int code = cell::kFirstWall; code <= cell::kLastWall; ++code)
    if (g.wall_uses[static_cast<std::size_t>(code)] == 0)
      out.Add(Severity::kAdvice, Rule::kWallColours, -1, -1,
              std::string("wall colour ") + std::to_string(code) + ", " + kWallNames[code - cell::kFirstWall] +
                  ", is not used; the shipped levels use all seven so that their regions look different");
}

// Open cells nobody can walk to: harmless, but usually a mistake.
void CheckClosedOff(const Grid& g, Collector& out) {
  if (!g.HasStart()) return;
  int closed = 0;
  CellAt first;
  for (int y = 0; y < g.side; ++y)
    for (int x = 0; x < g.side; ++x)
      if (g.Code(x, y) == cell::kOpen && !g.Walked(x, y) && closed++ == 0) first = {x, y};
  if (closed > 0)
    out.Add(Severity::kAdvice, Rule::kClosedOff, first.x, first.y,
            std::to_string(closed) + " open cell" + (closed == 1 ? "" : "s") +
                " cannot be walked to from the start (the first is here)");
}

}  // namespace

bool LevelReport::Ok() const { return Errors() == 0; }

int LevelReport::Errors() const {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                        [](const Finding& f) { return f.severity == Severity::kError; }));
}

int LevelReport::Count(Rule rule) const {
  return static_cast<int>(
      std::count_if(findings.begin(), findings.end(), [rule](const Finding& f) { return f.rule == rule; }));
}

const char* RuleName(Rule rule) {
  switch (rule) {
    case Rule::kWidth: return "width";
    case Rule::kHeight: return "height";
    case Rule::kColour: return "colour";
    case Rule::kStart: return "start";
    case Rule::kExit: return "exit";
    case Rule::kBorder: return "border";
    case Rule::kUnreachable: return "unreachable exit";
    case Rule::kSightLine: return "sight line";
    case Rule::kWallColours: return "wall colours";
    case Rule::kClosedOff: return "closed off";
  }
  return "?";
}

LevelReport CheckLevel(const Picture& picture, const SightOptions& sight) {
  LevelReport report;
  report.width = picture.width;
  Collector out(report);
  // Without a width there is no map to look at.
  if (CheckWidth(picture, out)) {
    CheckHeight(picture, out);
    const Grid grid = ReadGrid(picture);
    if (grid.HasStart()) {
      report.start_x = grid.starts.back().x;
      report.start_y = grid.starts.back().y;
    }
    report.exits = grid.exits;
    report.open_cells = grid.open_cells;
    report.route_cells = grid.route_cells;
    CheckColours(grid, out);
    CheckStart(grid, out);
    CheckExit(grid, out);
    CheckBorder(grid, out);
    CheckReachableExit(grid, out);
    if (sight.enabled) report.longest_sight = CheckSightLines(grid, sight.directions, out);
    CheckWallColours(grid, out);
    CheckClosedOff(grid, out);
  }
  out.Finish();
  std::stable_sort(report.findings.begin(), report.findings.end(), [](const Finding& a, const Finding& b) {
    return a.severity == Severity::kError && b.severity != Severity::kError;
  });
  return report;
}

std::vector<std::string> Describe(const LevelReport& report) {
  std::vector<std::string> lines;
  for (const Finding& f : report.findings) {
    std::string line = f.severity == Severity::kError ? "error: " : "advice: ";
    line += RuleName(f.rule);
    line += ": ";
    if (f.x >= 0) {
      line += '(';
      line += std::to_string(f.x);
      line += ", ";
      line += std::to_string(f.y);
      line += "): ";
    }
    line += f.text;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace mc::levels
