#pragma once
// The ten levels: mazes of two-cell-wide corridors between one-cell walls,
// growing in size and in the number of dead ends from level 1 to level 10.

#include <cstdint>
#include <string>

#include "platform/expected.h"
#include "platform/picture.h"

namespace mc::gen {

inline constexpr int kLevels = 10;

struct LevelPlan {
  int nodes = 0;          // junctions across (and down); the map is 3 * nodes + 1 cells wide
  double braid = 0;       // share of dead ends opened into loops (easier)
  int rooms = 0;          // small halls of 2 x 2 junctions
  int max_run_x = 0;      // longest straight corridor along x, in junctions
  int max_run_y = 0;      // along y
  int route = 0;          // the way from start to exit aimed at, in junctions
  std::uint64_t seed = 0;
  int side = 0;           // cells a side, at least 3 * nodes + 1 (0: exactly that); the rest is wall
};

// The plan of level n (1 to kLevels).
Expected<LevelPlan, std::string> PlanOf(int level);

struct LevelStats {
  int side = 0;
  int route_nodes = 0;   // junctions on the way from start to exit
  int dead_ends = 0;
  int attempts = 0;      // layouts tried before one kept every rule
};

// Level n (1 to kLevels) as a level picture, or why there is none.
Expected<Picture, std::string> MakeLevel(int level, LevelStats* stats = nullptr);

// The smallest and largest maze MakeMaze draws: two junctions across is the
// least that has a start and an exit apart.
inline constexpr int kSmallestMaze = 7;
inline constexpr int kLargestMaze = 255;

// A maze of `side` cells a side (kSmallestMaze to kLargestMaze) in the
// shipped levels' style, the same for the same seed: no errors, all seven
// wall colours, the exit at the far end of the longest way (at least half
// as far as any cell the start can walk to), and walked to the exit with
// collision on by the automated player. Or why there is none.
Expected<Picture, std::string> MakeMaze(int side, std::uint64_t seed, LevelStats* stats = nullptr);

}  // namespace mc::gen
