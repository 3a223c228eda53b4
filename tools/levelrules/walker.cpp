#include "tools/levelrules/walker.h"

#include <cmath>
#include <vector>

#include "core/game_state.h"
#include "core/korvan_mod.h"
#include "core/level.h"
#include "core/movement.h"
#include "core/render.h"
#include "platform/scripted/scripted.h"
#include "platform/surface.h"
#include "tools/levelrules/breadth_first.h"

namespace mc::levels {

namespace {

struct Cell {
  int x, y;
};

// The signed turn from `have` to `want`, the short way round.
int TurnBetween(int want, int have) {
  const int d = ((want - have) % kFullTurn + kFullTurn) % kFullTurn;
  return d > kFullTurn / 2 ? d - kFullTurn : d;
}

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
  // The code of the cell a position belongs to, as the game rounds it; off
  // the map counts as wall.
  auto code_at = [&](double x, double y) -> int {
    const auto cx = CellIndexOf(x), cy = CellIndexOf(y);
    if (!cx || !cy || !map.Contains(*cx, *cy)) return cell::kFirstWall;
    return map(static_cast<int>(*cx), static_cast<int>(*cy));
  };

  // The way: breadth first through open cells to the nearest exit cell.
  const Cell start{static_cast<int>(state.Mod.PlayerX), static_cast<int>(state.Mod.PlayerY)};
  const Reached reached = WalkFrom(side, start.x, start.y, [&](int x, int y) { return map(x, y); });
  if (reached.first_end < 0) {
    result.failure = "no way from the start to an exit";
    return result;
  }
  std::vector<Cell> way;
  for (const int id : reached.WayTo(reached.first_end)) way.push_back({id % side, id / side});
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
        const int c = code_at(x + px * s, y + py * s);
        if (c != cell::kOpen && c != cell::kExit) return false;
      }
    }
    return true;
  };

  ScriptedKeys keys;
  std::size_t along = 0;  // the farthest cell of the way stood in so far
  int stuck = 0;
  for (long frame = 0; frame < max_frames; ++frame) {
    KORVAN_MOD& mod = state.Mod;
    const auto cx = CellIndexOf(mod.PlayerX), cy = CellIndexOf(mod.PlayerY);
    for (std::size_t k = along; cx && cy && k < way.size() && k < along + 48; ++k)
      if (way[k].x == *cx && way[k].y == *cy) along = k;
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
    const int now = std::abs(TurnBetween(want, have));
    const int left = std::abs(TurnBetween(want, TurnedLeft(mod.Angle)));
    const int right = std::abs(TurnBetween(want, TurnedRight(mod.Angle)));
    keys.ReleaseAll();
    int key = vk::kUp;
    if (now > kTurnStep / 2 && std::min(left, right) < now) key = left < right ? vk::kLeft : vk::kRight;
    keys.Hold(key);
    result.keys.push_back(key);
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
      result.reached_exit = code_at(mod.PlayerX, mod.PlayerY) == cell::kExit;
      if (!result.reached_exit) result.failure = "the level ended off the map";
      return result;
    }
  }
  result.failure = "the exit was not reached within " + std::to_string(max_frames) + " frames";
  return result;
}

}  // namespace mc::levels
