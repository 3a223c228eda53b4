#include "tools/levelrules/level_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <sstream>

#include "core/korvan_mod.h"
#include "core/level.h"

namespace mc::levels {

namespace {

// What a pixel makes: the game's cell code, and whether it is the start or
// a colour outside the legend (which the game reads as open floor).
struct Cell {
  std::uint8_t code = 0;
  bool start = false;
  bool unknown = false;
};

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

const char* kWallNames[7] = {"cyan (0, 255, 255)",   "yellow (255, 255, 0)",   "blue (0, 0, 255)",
                             "olive (128, 128, 0)", "light grey (192, 192, 192)", "magenta (255, 0, 255)",
                             "white (255, 255, 255)"};

// Distance from (px, py) along (ux, uy) to the first non-zero cell, walking
// the grid cell by cell as the renderer's rays do (cell = whole part of the
// coordinate). Stops early once past `limit`. Returns a negative value when
// the ray leaves the map first.
double RayLength(const std::vector<std::uint8_t>& codes, int side, double px, double py, double ux, double uy,
                 double limit) {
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
    if (cx < 0 || cy < 0 || cx >= side || cy >= side) return -1.0;
    if (codes[static_cast<std::size_t>(cy) * side + cx] != 0) return t;
    if (t > limit) return t;
  }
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
  Collector out(report);
  const int w = picture.width;
  report.width = w;
  if (w < 1 || w > kMaxLevelSide) {
    out.Add(Severity::kError, Rule::kWidth, -1, -1,
            "the picture is " + std::to_string(w) + " pixels wide; a level is 1 to " +
                std::to_string(kMaxLevelSide) + " pixels wide (one pixel a cell)");
    out.Finish();
    return report;
  }
  if (picture.height < w) {
    out.Add(Severity::kError, Rule::kHeight, -1, -1,
            "the picture is " + std::to_string(picture.height) + " rows tall but " + std::to_string(w) +
                " wide; the map is square (" + std::to_string(w) + " x " + std::to_string(w) +
                "), so the rows below the picture would be undefined");
  } else if (picture.height > w) {
    out.Add(Severity::kWarning, Rule::kHeight, -1, -1,
            "the picture is " + std::to_string(picture.height) + " rows tall; only the top " + std::to_string(w) +
                " rows (as many as it is wide) are read");
  }
  const int h = std::min(w, picture.height);

  // The map as the game builds it. Rows the picture lacks are undefined
  // (reported above); they are taken as walls here so that the report is
  // about the rows that exist.
  std::vector<Cell> cells(static_cast<std::size_t>(w) * w);
  for (std::size_t i = static_cast<std::size_t>(picture.height > 0 ? std::min(w, picture.height) : 0) * w; i < cells.size(); ++i)
    cells[i].code = 1;
  auto at = [&](int x, int y) -> Cell& { return cells[static_cast<std::size_t>(y) * w + x]; };
  std::array<int, 8> wall_uses{};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Pixel p = picture.At(x, y);
      const ColorRef c = ToColorRef(p);
      Cell& cell = at(x, y);
      if (const auto code = CellCodeOfColor(c)) {
        cell.code = *code;
        if (*code >= 1 && *code <= 7) ++wall_uses[*code];
      } else {
        cell.unknown = true;
        out.Add(Severity::kError, Rule::kColour, x, y,
                "colour " + Rgb(p) + " is not in the legend (the game would make it open floor)");
      }
      if (c == legend::kStart) cell.start = true;
    }
  }

  // Start: exactly one.
  std::vector<std::pair<int, int>> starts;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < w; ++y)
      if (at(x, y).start) starts.emplace_back(x, y);
  if (starts.empty()) {
    out.Add(Severity::kError, Rule::kStart, -1, -1, "there is no start: paint exactly one pixel green (0, 255, 0)");
  } else if (starts.size() > 1) {
    for (const auto& [x, y] : starts)
      out.Add(Severity::kError, Rule::kStart, x, y,
              "one of " + std::to_string(starts.size()) +
                  " starts; a level has exactly one (the game would use the last one in column order)");
  }
  if (!starts.empty()) {
    report.start_x = starts.back().first;
    report.start_y = starts.back().second;
  }

  for (const Cell& c : cells) {
    if (c.code == cell::kExit) ++report.exits;
    if (c.code == 0) ++report.open_cells;
  }
  if (report.exits == 0)
    out.Add(Severity::kError, Rule::kExit, -1, -1, "there is no exit: paint at least one pixel red (255, 0, 0)");

  // Border: the outer ring of the square map must be walls, so that every
  // ray from inside meets a non-zero cell within the map.
  for (int y = 0; y < w; ++y) {
    for (int x = 0; x < w; ++x) {
      if (x != 0 && y != 0 && x != w - 1 && y != w - 1) continue;
      const Cell& c = at(x, y);
      if (c.code >= 1 && c.code <= 7) continue;
      const char* what = c.start ? "the start" : c.code == cell::kExit ? "an exit" : "open floor";
      out.Add(Severity::kError, Rule::kBorder, x, y,
              std::string(what) + " on the outer border; the border must be walls so the maze is enclosed");
    }
  }

  // Walking: 4-neighbour moves through open cells from the start.
  std::vector<int> dist(cells.size(), -1);
  if (!starts.empty()) {
    std::deque<std::pair<int, int>> queue;
    dist[static_cast<std::size_t>(report.start_y) * w + report.start_x] = 0;
    queue.emplace_back(report.start_x, report.start_y);
    const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
    while (!queue.empty()) {
      const auto [x, y] = queue.front();
      queue.pop_front();
      const int d = dist[static_cast<std::size_t>(y) * w + x];
      for (int k = 0; k < 4; ++k) {
        const int nx = x + dx[k], ny = y + dy[k];
        if (nx < 0 || ny < 0 || nx >= w || ny >= w) continue;
        int& nd = dist[static_cast<std::size_t>(ny) * w + nx];
        if (nd >= 0) continue;
        const std::uint8_t code = at(nx, ny).code;
        if (code == 0) {
          nd = d + 1;
          queue.emplace_back(nx, ny);
        } else if (code == cell::kExit) {
          nd = d + 1;
          if (report.route_cells < 0) report.route_cells = d + 1;
        }
      }
    }
    if (report.exits > 0 && report.route_cells < 0)
      out.Add(Severity::kError, Rule::kUnreachable, report.start_x, report.start_y,
              "no exit can be reached by walking from the start (moves between side-by-side open cells)");
  }

  // Sight lines, from every open cell: with collision off a player can walk
  // through walls, so any open cell may be stood in. Samples: the cell's
  // centre and four points near the corners of the square of positions that
  // the game counts as that cell (whole number +- 0.5).
  if (sight.enabled && w >= 3) {
    std::vector<std::uint8_t> codes(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) codes[i] = cells[i].code;
    const int n = std::max(4, sight.directions);
    std::vector<double> ux(n), uy(n);
    for (int k = 0; k < n; ++k) {
      const double units = 1920.0 * k / n;
      const double r = units * kDegreesPerUnit * kRadiansPerDegree;
      ux[static_cast<std::size_t>(k)] = -std::sin(r);
      uy[static_cast<std::size_t>(k)] = -std::cos(r);
    }
    const double offsets[5][2] = {{0, 0}, {-0.49, -0.49}, {0.49, -0.49}, {-0.49, 0.49}, {0.49, 0.49}};
    for (int y = 1; y < w - 1; ++y) {
      for (int x = 1; x < w - 1; ++x) {
        if (at(x, y).code != 0) continue;
        double worst = 0;
        int worst_k = 0;
        bool leaves = false;
        for (const auto& o : offsets) {
          const double px = x + o[0], py = y + o[1];
          const int rx = static_cast<int>(std::floor(px)), ry = static_cast<int>(std::floor(py));
          if (at(rx, ry).code != 0) continue;  // that point draws from inside a wall
          for (int k = 0; k < n; ++k) {
            const double t = RayLength(codes, w, px, py, ux[static_cast<std::size_t>(k)],
                                       uy[static_cast<std::size_t>(k)], kMaxSightCells + 1);
            if (t < 0) {
              leaves = true;
              continue;
            }
            if (t > worst) {
              worst = t;
              worst_k = k;
            }
          }
        }
        report.longest_sight = std::max(report.longest_sight, worst);
        if (worst > kMaxSightCells - 0.5) {
          std::ostringstream s;
          s.precision(3);
          s << "a line of sight crosses " << (worst > kMaxSightCells ? "more than 50" : "almost 50")
            << " cells of open floor (heading " << std::lround(1920.0 * worst_k / n)
            << " table units); the renderer's rays end after 50 cells";
          out.Add(Severity::kError, Rule::kSightLine, x, y, s.str());
        }
        (void)leaves;  // a ray that leaves the map means an open border cell, reported above
      }
    }
  }

  // Wall colours: all seven, so that regions are told apart by their walls.
  for (int code = 1; code <= 7; ++code)
    if (wall_uses[static_cast<std::size_t>(code)] == 0)
      out.Add(Severity::kError, Rule::kWallColours, -1, -1,
              std::string("wall colour ") + std::to_string(code) + ", " + kWallNames[code - 1] +
                  ", is not used; a level uses all seven so that its regions look different");

  // Open cells nobody can walk to: harmless, but usually a mistake.
  if (!starts.empty()) {
    int closed = 0, first_x = -1, first_y = -1;
    for (int y = 0; y < w; ++y)
      for (int x = 0; x < w; ++x)
        if (at(x, y).code == 0 && dist[static_cast<std::size_t>(y) * w + x] < 0) {
          if (closed++ == 0) first_x = x, first_y = y;
        }
    if (closed > 0)
      out.Add(Severity::kWarning, Rule::kClosedOff, first_x, first_y,
              std::to_string(closed) + " open cell" + (closed == 1 ? "" : "s") +
                  " cannot be walked to from the start (the first is here)");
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
    std::string line = f.severity == Severity::kError ? "error: " : "warning: ";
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
