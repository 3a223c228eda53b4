#include "tools/gen/levels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/level.h"
#include "tools/gen/noise.h"
#include "tools/gen/rng.h"
#include "tools/levelrules/breadth_first.h"
#include "tools/levelrules/level_rules.h"
#include "tools/levelrules/walker.h"

namespace mc::gen {

namespace {

// A shipped level has no errors and uses all seven wall colours; closed-off
// floor is allowed (the maze's dead space).
bool KeepsShippedRules(const mc::levels::LevelReport& report) {
  return report.Ok() && report.Count(mc::levels::Rule::kWallColours) == 0;
}

// Directions between junctions: 0 north (smaller y), 1 east, 2 south, 3 west.
constexpr int kDx[4] = {0, 1, 0, -1};
constexpr int kDy[4] = {-1, 0, 1, 0};

struct Maze {
  int n = 0;
  std::vector<std::array<bool, 4>> open;  // passages out of each junction
  std::vector<int> room;                  // room number, or -1

  explicit Maze(int nodes) : n(nodes), open(static_cast<std::size_t>(nodes) * nodes), room(open.size(), -1) {
    for (auto& o : open) o.fill(false);
  }
  int Id(int i, int j) const { return j * n + i; }
  bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < n && j < n; }
  void Connect(int i, int j, int d) {
    open[static_cast<std::size_t>(Id(i, j))][static_cast<std::size_t>(d)] = true;
    open[static_cast<std::size_t>(Id(i + kDx[d], j + kDy[d]))][static_cast<std::size_t>((d + 2) % 4)] = true;
  }
  int Degree(int id) const {
    return static_cast<int>(std::count(open[static_cast<std::size_t>(id)].begin(), open[static_cast<std::size_t>(id)].end(), true));
  }
  // Junction moves from `from` to each junction (-1: none).
  std::vector<int> Distances(int from) const {
    return levels::SearchBreadthFirst(n * n, from, [&](int id, auto&& enter) {
      for (int d = 0; d < 4; ++d)
        if (open[static_cast<std::size_t>(id)][static_cast<std::size_t>(d)])
          enter(Id(id % n + kDx[d], id / n + kDy[d]), levels::Entry::kThrough);
    }).distance;
  }
};

// A growing tree: mostly the newest junction (long winding corridors), now
// and then a random one (branches), never a straight run past the limits.
void Carve(Maze& m, const LevelPlan& plan, Rng& rng) {
  const int total = m.n * m.n;
  std::vector<bool> seen(static_cast<std::size_t>(total), false);
  std::vector<int> run(static_cast<std::size_t>(total), 0), came(static_cast<std::size_t>(total), -1);
  std::vector<int> active;
  const int first = rng.Int(0, total - 1);
  seen[static_cast<std::size_t>(first)] = true;
  active.push_back(first);
  int visited = 1;
  bool relaxed = false;
  while (visited < total) {
    if (active.empty()) {
      // Some junctions could only be reached straight on: let them in.
      relaxed = true;
      for (int id = 0; id < total; ++id)
        if (seen[static_cast<std::size_t>(id)]) active.push_back(id);
    }
    const bool newest = rng.Chance(0.7);
    const std::size_t pick = newest ? active.size() - 1 : static_cast<std::size_t>(rng.Int(0, static_cast<int>(active.size()) - 1));
    const int id = active[pick];
    const int i = id % m.n, j = id / m.n;
    int options[4], count = 0;
    for (int d = 0; d < 4; ++d) {
      const int ni = i + kDx[d], nj = j + kDy[d];
      if (!m.Inside(ni, nj) || seen[static_cast<std::size_t>(m.Id(ni, nj))]) continue;
      const bool straight = came[static_cast<std::size_t>(id)] == d;
      const int limit = (d % 2 == 1) ? plan.max_run_x : plan.max_run_y;
      if (straight && run[static_cast<std::size_t>(id)] >= limit && !relaxed) continue;
      options[count++] = d;
    }
    if (count == 0) {
      active.erase(active.begin() + static_cast<std::ptrdiff_t>(pick));
      continue;
    }
    const int d = options[rng.Int(0, count - 1)];
    const int nid = m.Id(i + kDx[d], j + kDy[d]);
    m.Connect(i, j, d);
    seen[static_cast<std::size_t>(nid)] = true;
    came[static_cast<std::size_t>(nid)] = d;
    run[static_cast<std::size_t>(nid)] = came[static_cast<std::size_t>(id)] == d ? run[static_cast<std::size_t>(id)] + 1 : 1;
    active.push_back(nid);
    ++visited;
  }
}

void Braid(Maze& m, double share, Rng& rng) {
  if (share <= 0) return;
  for (int id = 0; id < m.n * m.n; ++id) {
    if (m.Degree(id) != 1 || !rng.Chance(share)) continue;
    const int i = id % m.n, j = id / m.n;
    int options[4], count = 0;
    for (int d = 0; d < 4; ++d)
      if (!m.open[static_cast<std::size_t>(id)][static_cast<std::size_t>(d)] && m.Inside(i + kDx[d], j + kDy[d]))
        options[count++] = d;
    if (count) m.Connect(i, j, options[rng.Int(0, count - 1)]);
  }
}

void AddRooms(Maze& m, int rooms, Rng& rng) {
  for (int r = 0, tries = 0; r < rooms && tries < 200; ++tries) {
    const int i = rng.Int(0, m.n - 2), j = rng.Int(0, m.n - 2);
    bool free = true;
    for (int b = -1; b <= 2 && free; ++b)
      for (int a = -1; a <= 2 && free; ++a)
        if (m.Inside(i + a, j + b) && m.room[static_cast<std::size_t>(m.Id(i + a, j + b))] >= 0) free = false;
    if (!free) continue;
    for (int b = 0; b < 2; ++b)
      for (int a = 0; a < 2; ++a) m.room[static_cast<std::size_t>(m.Id(i + a, j + b))] = r;
    m.Connect(i, j, 1);
    m.Connect(i, j + 1, 1);
    m.Connect(i, j, 2);
    m.Connect(i + 1, j, 2);
    ++r;
  }
}

// Longest run of open cells along a row (x) and a column (y).
std::pair<int, int> LongestRuns(const std::vector<std::uint8_t>& codes, int side) {
  int best_x = 0, best_y = 0;
  for (int a = 0; a < side; ++a) {
    int rx = 0, ry = 0;
    for (int b = 0; b < side; ++b) {
      rx = codes[static_cast<std::size_t>(a) * side + b] == cell::kOpen ? rx + 1 : 0;
      ry = codes[static_cast<std::size_t>(b) * side + a] == cell::kOpen ? ry + 1 : 0;
      best_x = std::max(best_x, rx);
      best_y = std::max(best_y, ry);
    }
  }
  return {best_x, best_y};
}

struct Attempt {
  Picture picture;
  LevelStats stats;
  bool ok = false;
};

Attempt TryLevel(const LevelPlan& plan, std::uint64_t seed) {
  Rng rng(seed);
  Maze m(plan.nodes);
  Carve(m, plan, rng);
  Braid(m, plan.braid, rng);
  AddRooms(m, plan.rooms, rng);

  // Exit: one end of the longest way through the maze, at a dead end.
  const int total = m.n * m.n;
  auto farthest = [&](int from, bool dead_end_only) {
    const auto dist = m.Distances(from);
    int best = from;
    for (int id = 0; id < total; ++id) {
      if (dead_end_only && (m.Degree(id) != 1 || m.room[static_cast<std::size_t>(id)] >= 0)) continue;
      if (dist[static_cast<std::size_t>(id)] > dist[static_cast<std::size_t>(best)]) best = id;
    }
    return best;
  };
  const int a = farthest(rng.Int(0, total - 1), true);
  const int exit_node = farthest(a, true);
  if (m.Degree(exit_node) != 1) return {};
  // Start: far from the exit, outside the rooms, with a corridor opening
  // northwards so that the first view (facing north) looks down it.
  const auto from_exit = m.Distances(exit_node);
  const int longest = *std::max_element(from_exit.begin(), from_exit.end());
  const int wanted = plan.nodes <= 6 ? static_cast<int>(longest * 0.75) : longest;
  int start_node = -1, best_score = -1000000;
  for (int id = 0; id < total; ++id) {
    if (!m.open[static_cast<std::size_t>(id)][0] || m.room[static_cast<std::size_t>(id)] >= 0) continue;
    // Prefer a longer look ahead: junctions open straight on to the north.
    int ahead = 0;
    for (int k = id; ahead < 3 && m.open[static_cast<std::size_t>(k)][0]; k -= m.n) ++ahead;
    const int score = -std::abs(from_exit[static_cast<std::size_t>(id)] - wanted) * 2 + 3 * ahead;
    if (score > best_score) best_score = score, start_node = id;
  }
  if (start_node < 0) return {};

  // Cells: every junction is a 2 x 2 square of floor at (3i + 1, 3j + 1),
  // every passage the 2 cells of wall between two junctions.
  const int side = std::max(plan.side, 3 * m.n + 1);
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(side) * side, cell::kFirstWall);
  auto at = [&](int x, int y) -> std::uint8_t& { return codes[static_cast<std::size_t>(y) * side + x]; };
  for (int j = 0; j < m.n; ++j)
    for (int i = 0; i < m.n; ++i) {
      const int x = 3 * i + 1, y = 3 * j + 1;
      for (int b = 0; b < 2; ++b)
        for (int c = 0; c < 2; ++c) at(x + c, y + b) = cell::kOpen;
      const auto& o = m.open[static_cast<std::size_t>(m.Id(i, j))];
      if (o[1]) at(x + 2, y) = at(x + 2, y + 1) = cell::kOpen;
      if (o[2]) at(x, y + 2) = at(x + 1, y + 2) = cell::kOpen;
      // The pillar in the middle of a room.
      const int r = m.room[static_cast<std::size_t>(m.Id(i, j))];
      if (r >= 0 && m.Inside(i + 1, j + 1) && m.room[static_cast<std::size_t>(m.Id(i + 1, j + 1))] == r &&
          m.room[static_cast<std::size_t>(m.Id(i + 1, j))] == r && m.room[static_cast<std::size_t>(m.Id(i, j + 1))] == r)
        at(x + 2, y + 2) = cell::kOpen;
    }
  const auto [run_x, run_y] = LongestRuns(codes, side);
  // Straight lines of open floor, through junctions too: short enough to
  // walk along x without drifting into a wall, and well under the renderer's
  // 50-cell sight limit.
  if (run_x > 3 * (plan.max_run_x + 3) + 2 || run_y > 3 * (plan.max_run_y + 3) + 2) return {};

  // Regions: seven seeds spread over the map, each wall taking the colour of
  // the nearest seed (distances wobbled so the borders are not straight).
  std::vector<std::pair<double, double>> seeds;
  seeds.emplace_back(rng.Uniform(0, side), rng.Uniform(0, side));
  while (seeds.size() < 7) {
    double best_d = -1, bx = 0, by = 0;
    for (int k = 0; k < 64; ++k) {
      const double x = rng.Uniform(0, side), y = rng.Uniform(0, side);
      double d = 1e9;
      for (const auto& s : seeds) d = std::min(d, std::hypot(x - s.first, y - s.second));
      if (d > best_d) best_d = d, bx = x, by = y;
    }
    seeds.emplace_back(bx, by);
  }
  std::array<int, 7> colour;
  for (int k = 0; k < 7; ++k) colour[static_cast<std::size_t>(k)] = cell::kFirstWall + k;
  for (int k = 6; k > 0; --k) std::swap(colour[static_cast<std::size_t>(k)], colour[static_cast<std::size_t>(rng.Int(0, k))]);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      if (at(x, y) == cell::kOpen) continue;
      double best = 1e9;
      int which = 0;
      for (int k = 0; k < 7; ++k) {
        const double wobble = (ValueNoise(static_cast<double>(x) / side, static_cast<double>(y) / side, std::max(2, side / 8), seed * 7 + static_cast<std::uint64_t>(k)) - 0.5) * side * 0.12;
        const double d = std::hypot(x - seeds[static_cast<std::size_t>(k)].first, y - seeds[static_cast<std::size_t>(k)].second) + wobble;
        if (d < best) best = d, which = k;
      }
      at(x, y) = static_cast<std::uint8_t>(colour[static_cast<std::size_t>(which)]);
    }

  // The exit: the far side of the dead end's square, so the corridor ends in
  // the exit's face.
  {
    const int i = exit_node % m.n, j = exit_node / m.n;
    int in = 0;
    for (int d = 0; d < 4; ++d)
      if (m.open[static_cast<std::size_t>(exit_node)][static_cast<std::size_t>(d)]) in = d;
    const int far = (in + 2) % 4;
    const int x = 3 * i + 1, y = 3 * j + 1;
    switch (far) {
      case 0: at(x, y) = at(x + 1, y) = cell::kExit; break;
      case 1: at(x + 1, y) = at(x + 1, y + 1) = cell::kExit; break;
      case 2: at(x, y + 1) = at(x + 1, y + 1) = cell::kExit; break;
      default: at(x, y) = at(x, y + 1) = cell::kExit; break;
    }
  }

  Picture picture(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const std::uint8_t c = at(x, y);
      const ColorRef ref = c == cell::kOpen ? legend::kOpen : c == cell::kExit ? legend::kExit : legend::kWalls[c - cell::kFirstWall];
      picture.At(x, y) = FromColorRef(ref);
    }
  // The start: the lower right cell of its square, which the renderer sees
  // as the middle of the square.
  const int si = start_node % m.n, sj = start_node / m.n;
  picture.At(3 * si + 2, 3 * sj + 2) = FromColorRef(legend::kStart);

  Attempt out;
  out.picture = std::move(picture);
  out.stats.side = side;
  out.stats.route_nodes = from_exit[static_cast<std::size_t>(start_node)];
  for (int id = 0; id < total; ++id) out.stats.dead_ends += m.Degree(id) == 1;
  mc::levels::SightOptions quick;
  quick.enabled = false;  // the costly sight-line rule runs once a layout is chosen
  out.ok = KeepsShippedRules(mc::levels::CheckLevel(out.picture, quick));
  return out;
}

}  // namespace

Expected<LevelPlan, std::string> PlanOf(int level) {
  static const LevelPlan kPlans[kLevels] = {
      // nodes braid rooms run_x run_y route seed
      {4, 0.5, 0, 3, 3, 7, 0x1001},      {5, 0.4, 0, 3, 4, 10, 0x2002},    {6, 0.3, 1, 3, 4, 14, 0x3003},
      {8, 0.2, 1, 4, 4, 21, 0x4004},     {10, 0.12, 2, 4, 5, 30, 0x5005},  {12, 0.06, 2, 4, 5, 42, 0x6006},
      {15, 0.03, 3, 4, 5, 60, 0x7007},   {18, 0.0, 3, 4, 6, 85, 0x8008},   {22, 0.0, 4, 4, 6, 115, 0x9009},
      {28, 0.0, 5, 4, 6, 160, 0xA00A},
  };
  if (level < 1 || level > kLevels)
    return Fail("there is no level " + std::to_string(level) + "; the levels are 1 to " + std::to_string(kLevels));
  return kPlans[level - 1];
}

Expected<Picture, std::string> MakeLevel(int level, LevelStats* stats) {
  const auto planned = PlanOf(level);
  if (!planned) return Fail(planned.error());
  const LevelPlan& plan = *planned;
  // Of the first dozen layouts that keep the rules, the one whose way from
  // start to exit is closest to the level's target length: each level's way
  // is longer than the one before.
  std::vector<Attempt> candidates;
  for (int attempt = 0; attempt < 2000 && candidates.size() < 12; ++attempt) {
    Attempt a = TryLevel(plan, plan.seed * 1000 + static_cast<std::uint64_t>(attempt));
    if (!a.ok) continue;
    a.stats.attempts = attempt + 1;
    candidates.push_back(std::move(a));
  }
  std::stable_sort(candidates.begin(), candidates.end(), [&](const Attempt& a, const Attempt& b) {
    return std::abs(a.stats.route_nodes - plan.route) < std::abs(b.stats.route_nodes - plan.route);
  });
  for (Attempt& a : candidates) {
    if (!KeepsShippedRules(mc::levels::CheckLevel(a.picture))) continue;
    if (stats) *stats = a.stats;
    return std::move(a.picture);
  }
  return Fail("no layout for level " + std::to_string(level) + " kept the rules");
}

namespace {

// The exit at least half as far from the start, walking, as the farthest
// cell the start can walk to: on a small maze the layout alone may put
// them side by side.
bool ExitIsFar(const Picture& picture, const mc::levels::LevelReport& report) {
  if (report.route_cells < 0) return false;
  const auto walk = levels::WalkFrom(picture.width, report.start_x, report.start_y, [&](int x, int y) {
    return CellCodeOfColor(ToColorRef(picture.At(x, y))).value_or(cell::kOpen);
  });
  const int farthest = *std::max_element(walk.distance.begin(), walk.distance.end());
  return 2 * report.route_cells >= farthest;
}

}  // namespace

Expected<Picture, std::string> MakeMaze(int side, std::uint64_t seed, LevelStats* stats) {
  if (side < kSmallestMaze || side > kLargestMaze)
    return Fail("a maze is " + std::to_string(kSmallestMaze) + " to " + std::to_string(kLargestMaze) +
                " cells a side, not " + std::to_string(side));
  // The shipped levels' middle ground: some loops, a hall now and then,
  // corridors short enough to walk along x.
  LevelPlan plan;
  plan.nodes = (side - 1) / 3;
  plan.braid = 0.1;
  plan.rooms = plan.nodes / 6;
  plan.max_run_x = 4;
  plan.max_run_y = 5;
  plan.seed = seed;
  plan.side = side;
  for (int attempt = 0; attempt < 500; ++attempt) {
    Attempt a = TryLevel(plan, seed * 1000 + static_cast<std::uint64_t>(attempt));
    if (!a.ok) continue;
    const mc::levels::LevelReport report = mc::levels::CheckLevel(a.picture);
    if (!KeepsShippedRules(report) || !ExitIsFar(a.picture, report)) continue;
    if (!mc::levels::WalkToExit(a.picture).reached_exit) continue;
    a.stats.attempts = attempt + 1;
    if (stats) *stats = a.stats;
    return std::move(a.picture);
  }
  return Fail("no maze of " + std::to_string(side) + " cells a side kept the rules for seed " + std::to_string(seed));
}

}  // namespace mc::gen
