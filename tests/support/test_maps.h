#pragma once
// Maps made in code for the renderer's and movement's tests and benchmarks,
// and the shipped levels when they exist.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/level.h"
#include "core/render.h"
#include "platform/sdl/sdl_picture_files.h"
#include "platform/surface.h"

namespace mc::test {

// A game state with its tables built, on the heap (the tables are large).
inline std::unique_ptr<GameState> NewState() {
  auto state = std::make_unique<GameState>();
  BuildTables(state->Mod);
  return state;
}

// side x side cells, open inside a ring of walls of code `wall`.
inline CellMap BorderedMap(int side, Byte wall = 1) {
  CellMap map(side - 1);
  for (int i = 0; i < side; ++i) {
    map(i, 0) = wall;
    map(i, side - 1) = wall;
    map(0, i) = wall;
    map(side - 1, i) = wall;
  }
  return map;
}

// Wall pictures that tell every pixel apart: texture k, pixel (x, y) holds
// k, x and y.
inline WallPictures NumberedWalls() {
  WallPictures walls;
  for (int k = 0; k < 8; ++k) {
    walls[static_cast<std::size_t>(k)] = Surface(500, 100);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 500; ++x)
        walls[static_cast<std::size_t>(k)].SetPixel(x, y, static_cast<Pixel>((k + 1) << 20 | y << 9 | x));
  }
  return walls;
}

inline void SetMap(GameState& state, CellMap map) { state.Form.Map = std::move(map); }

// A game state on `map` with the player at (x, y) cells, turned to `angle`.
inline std::unique_ptr<GameState> StateWithPlayer(CellMap map, double x, double y, Integer angle = 0) {
  auto state = NewState();
  SetMap(*state, std::move(map));
  state->Mod.PlayerX = x;
  state->Mod.PlayerY = y;
  state->Mod.Angle = angle;
  return state;
}

// Cells non-zero with probability `density`, codes 1 to 8.
inline CellMap RandomMap(std::mt19937& rng, int side, double density) {
  CellMap map(side - 1);
  std::bernoulli_distribution wall(density);
  std::uniform_int_distribution<int> code(1, 8);
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y)
      if (wall(rng)) map(x, y) = static_cast<Byte>(code(rng));
  return map;
}

struct ShippedLevel {
  int number = 0;
  std::string path;
  std::unique_ptr<GameState> state;  // map loaded, player on the start cell, Angle 0
};

// Whichever of assets/Levels/1.bmp .. 10.bmp exist in the source tree.
inline std::vector<ShippedLevel> ShippedLevels() {
  std::vector<ShippedLevel> levels;
  SdlPictureFiles files;
  for (int n = 1; n <= 10; ++n) {
    const std::filesystem::path path =
        std::filesystem::path(MAZECASTER_ASSETS_DIR) / "Levels" / (std::to_string(n) + ".bmp");
    if (!std::filesystem::exists(path)) continue;
    auto picture = files.LoadPicture(path.string());
    if (!picture) continue;
    auto state = MakeLevelState(*picture);
    if (!state) continue;
    levels.push_back({n, path.string(), std::move(*state)});
  }
  return levels;
}

}  // namespace mc::test
