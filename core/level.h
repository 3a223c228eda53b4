#pragma once
// Building the cell map from a level picture: one pixel a cell, the colour
// saying what the cell is.

#include <memory>
#include <optional>
#include <string>

#include "core/game_state.h"
#include "platform/expected.h"
#include "platform/picture.h"

namespace mc {

class Surface;

// The widest level picture: cells are counted with Bytes.
inline constexpr int kMaxLevelSide = 255;

// Colours of a level picture, as 0x00BBGGRR.
namespace legend {
inline constexpr ColorRef kOpen = 0x000000;     // black
inline constexpr ColorRef kStart = 0x00FF00;    // green: open floor where the player starts
inline constexpr ColorRef kExit = 0x0000FF;     // red
inline constexpr ColorRef kWalls[7] = {
    0xFFFF00,  // cyan: wall 1
    0x00FFFF,  // yellow: wall 2
    0xFF0000,  // blue: wall 3
    0x008080,  // olive: wall 4
    0xC0C0C0,  // light grey: wall 5
    0xFF00FF,  // magenta: wall 6
    0xFFFFFF,  // white: wall 7
};
}  // namespace legend

// The code a colour writes into the map, or nothing for a colour outside the
// legend (the cell then stays open floor). Exact matches only.
std::optional<Byte> CellCodeOfColor(ColorRef color);

enum class LevelLoadFault {
  kTooWide,            // 257 pixels or more (or none): the map size does not fit a Byte
  kRowCounterOverflow  // exactly 256 pixels: the row counter cannot pass 255
};

struct LevelLoadError {
  LevelLoadFault fault;
  int width = 0;
  std::string Message() const;
};

// Reads the level picture held by `level_pic` into state.Form.Map, places the
// player on the start cell (the last green pixel read) and faces them toward
// the top of the picture. On an error, what was changed before it stays
// changed, as the load order below makes it.
Expected<void, LevelLoadError> LoadLevel(GameState& state, const Surface& level_pic);

// A game state ready to play the level of `picture`, as the Start button
// leaves it: tables built, the map loaded, the player on the start facing
// up. On the heap, as the tables are large.
Expected<std::unique_ptr<GameState>, LevelLoadError> MakeLevelState(const Picture& picture);

}  // namespace mc
