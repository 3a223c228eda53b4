#pragma once
// The one breadth-first search of the tools: the level rules, the walker
// and the level generator all ask "how far, and by which way" over a graph
// of numbered nodes. A level's ways and routes depend on the order in which
// neighbours are offered, so every caller offers them in a fixed order.

#include <cstddef>
#include <vector>

#include "core/cell_map.h"

namespace mc::levels {

// How a neighbour is entered.
enum class Entry {
  kThrough,  // entered, and searched onward from
  kEnd,      // entered but not searched onward from (an exit: the level ends there)
};

struct Reached {
  std::vector<int> distance;  // moves from the source; -1 where never reached
  std::vector<int> from;      // the node each was first reached from; -1 for the source and the unreached
  int first_end = -1;         // the first node entered as kEnd (one of the nearest), or -1

  // The nodes from the source to `node`, both included (empty when `node`
  // was never reached).
  std::vector<int> WayTo(int node) const {
    std::vector<int> way;
    if (node < 0 || distance[static_cast<std::size_t>(node)] < 0) return way;
    for (int at = node; at != -1; at = from[static_cast<std::size_t>(at)]) way.push_back(at);
    return {way.rbegin(), way.rend()};
  }
};

// Breadth first from `source` over `nodes` nodes (0 to nodes - 1).
// `neighbours(node, enter)` calls `enter(next, entry)` for each neighbour
// that may be entered, in the order they are to be tried; nodes already
// reached are skipped here.
template <typename Neighbours>
Reached SearchBreadthFirst(int nodes, int source, Neighbours&& neighbours) {
  Reached reached;
  reached.distance.assign(static_cast<std::size_t>(nodes), -1);
  reached.from.assign(static_cast<std::size_t>(nodes), -1);
  std::vector<int> queue;  // every node is queued at most once, so it is never popped
  queue.reserve(static_cast<std::size_t>(nodes));
  reached.distance[static_cast<std::size_t>(source)] = 0;
  queue.push_back(source);
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int node = queue[head];
    const int next_distance = reached.distance[static_cast<std::size_t>(node)] + 1;
    neighbours(node, [&](int next, Entry entry) {
      int& distance = reached.distance[static_cast<std::size_t>(next)];
      if (distance >= 0) return;
      distance = next_distance;
      reached.from[static_cast<std::size_t>(next)] = node;
      if (entry == Entry::kThrough) {
        queue.push_back(next);
      } else if (reached.first_end < 0) {
        reached.first_end = next;
      }
    });
  }
  return reached;
}

// A walk through a square level of `side` cells, node y * side + x, from
// (x, y): 4-neighbour moves through open floor, in the order x + 1, x - 1,
// y + 1, y - 1, into exits but not through them. `code(x, y)` is the cell
// code of a cell inside the level.
template <typename CodeAt>
Reached WalkFrom(int side, int x, int y, CodeAt&& code) {
  return SearchBreadthFirst(side * side, y * side + x, [&](int node, auto&& enter) {
    const int cx = node % side, cy = node / side;
    constexpr int kDx[4] = {1, -1, 0, 0}, kDy[4] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      const int nx = cx + kDx[k], ny = cy + kDy[k];
      if (nx < 0 || ny < 0 || nx >= side || ny >= side) continue;
      const auto c = code(nx, ny);
      if (c == cell::kOpen) enter(ny * side + nx, Entry::kThrough);
      if (c == cell::kExit) enter(ny * side + nx, Entry::kEnd);
    }
  });
}

}  // namespace mc::levels
