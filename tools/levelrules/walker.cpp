#include "tools/levelrules/walker.h"

#include <cmath>
#include <deque>
#include <vector>

#include "core/game_state.h"
#include "core/korvan_mod.h"
#include "core/level.h"
#include "core/movement.h"
#include "platform/scripted/scripted.h"
#include "platform/surface.h"

namespace mc::levels {

namespace {

struct Cell {
  int x, y;
};

int Wrap1920(int a) { return ((a % 1920) + 1920) % 1920; }
int Diff(int want, int have) {
  int d = Wrap1920(want - have);
  return d > 960 ? d - 1920 : d;
}
int TurnLeft(int a) { return a < 0 ? kWrapPoint : a - kTurnStep; }
int TurnRight(int a) { return a > kWrapPoint ? 0 : a + kTurnStep; }

}  // namespace

WalkResult WalkToExit(const Picture& level, long max_frames) {
  WalkResult result;
  auto loaded = MakeLevelState(level);
  if (!loaded) {
    result.failure = "the level does not load: " + loaded.error().Message();
    return result;
  }
  GameState& state = **loaded;
  state.Form.CollisionOn = true;
  const CellMap& map = state.Form.Map;
  const int side = map.Side();
  auto code = [&](int x, int y) -> int { return map.Contains(x, y) ? map(x, y) : 1; };

  // The way: breadth first through open cells to the nearest exit cell.
  const Cell start{static_cast<int>(state.Mod.PlayerX), static_cast<int>(state.Mod.PlayerY)};
  std::vector<int> from(static_cast<std::size_t>(side) * side, -2);
  std::deque<Cell> queue{start};
  from[static_cast<std::size_t>(start.y) * side + start.x] = -1;
  int goal = -1;
  while (!queue.empty() && goal < 0) {
    const Cell c = queue.front();
    queue.pop_front();
    const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      const int nx = c.x + dx[k], ny = c.y + dy[k];
      if (!map.Contains(nx, ny)) continue;
      int& f = from[static_cast<std::size_t>(ny) * side + nx];
      if (f != -2) continue;
      const int cc = code(nx, ny);
      if (cc != 0 && cc != cell::kExit) continue;
      f = c.y * side + c.x;
      if (cc == cell::kExit) {
        goal = ny * side + nx;
        break;
      }
      queue.push_back({nx, ny});
    }
  }
  if (goal < 0) {
    result.failure = "no way from the start to an exit";
    return result;
  }
  std::vector<Cell> way;
  for (int id = goal; id != -1; id = from[static_cast<std::size_t>(id)]) way.insert(way.begin(), {id % side, id / side});
  result.route_cells = static_cast<int>(way.size()) - 1;
  if (max_frames <= 0) max_frames = 60L * static_cast<long>(way.size()) + 5000;

  // Whether a straight walk from (x0, y0) to (x1, y1) keeps clear of walls
  // by `margin` on either side (positions belong to the cell they round to).
  auto clear = [&](double x0, double y0, double x1, double y1, double margin) {
    const double len = std::hypot(x1 - x0, y1 - y0);
    const int n = static_cast<int>(len / 0.05) + 1;
    const double px = len > 0 ? -(y1 - y0) / len : 0, py = len > 0 ? (x1 - x0) / len : 0;
    for (int i = 0; i <= n; ++i) {
      const double t = static_cast<double>(i) / n;
      const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
      for (double s : {-margin, 0.0, margin}) {
        const int c = code(static_cast<int>(std::lround(x + px * s)), static_cast<int>(std::lround(y + py * s)));
        if (c != 0 && c != cell::kExit) return false;
      }
    }
    return true;
  };

  ScriptedKeys keys;
  std::size_t along = 0;  // the farthest cell of the way stood in so far
  int stuck = 0;
  for (long frame = 0; frame < max_frames; ++frame) {
    KORVAN_MOD& mod = state.Mod;
    const long cx = std::lround(mod.PlayerX), cy = std::lround(mod.PlayerY);
    for (std::size_t k = along; k < way.size() && k < along + 48; ++k)
      if (way[k].x == cx && way[k].y == cy) along = k;
    // Aim at the farthest cell of the way in plain sight.
    std::size_t target = std::min(along + 1, way.size() - 1);
    if (stuck < 3) {
      for (std::size_t k = std::min(way.size() - 1, along + 40); k > along; --k)
        if (clear(mod.PlayerX, mod.PlayerY, way[k].x, way[k].y, 0.3)) {
          target = k;
          break;
        }
    }
    const double dx = way[target].x - mod.PlayerX, dy = way[target].y - mod.PlayerY;
    const double rad = std::atan2(-dx, -dy);
    const int want = static_cast<int>(std::lround(rad / (kDegreesPerUnit * kRadiansPerDegree)));
    const int have = mod.Angle;
    const int now = std::abs(Diff(want, have));
    const int left = std::abs(Diff(want, TurnLeft(have))), right = std::abs(Diff(want, TurnRight(have)));
    keys.ReleaseAll();
    int key = vk::kUp;
    if (now > kTurnStep / 2 && std::min(left, right) < now) key = left < right ? vk::kLeft : vk::kRight;
    keys.Hold(key);
    const double before_x = mod.PlayerX, before_y = mod.PlayerY;
    const bool ended = MovePlayer(state, keys);
    ++result.frames;
    if (key == vk::kUp) {
      ++result.steps;
      if (!ended && mod.PlayerX == before_x && mod.PlayerY == before_y) {
        ++result.blocked_steps;
        ++stuck;
      } else {
        stuck = 0;
      }
    } else {
      ++result.turns;
    }
    if (ended) {
      const long ex = std::lround(mod.PlayerX), ey = std::lround(mod.PlayerY);
      result.reached_exit = map.Contains(ex, ey) && map(static_cast<int>(ex), static_cast<int>(ey)) == cell::kExit;
      if (!result.reached_exit) result.failure = "the level ended off the map";
      return result;
    }
  }
  result.failure = "the exit was not reached within " + std::to_string(max_frames) + " frames";
  return result;
}

}  // namespace mc::levels
