#pragma once
// Everything the game changes while it runs, in one place: the module state
// with its tables, and the fields of the window that the game loop and the
// window's handlers share.

#include "core/cell_map.h"
#include "core/korvan_mod.h"
#include "core/numeric.h"

namespace mc {

struct GameFields {
  CellMap Map;            // replaced by every level load
  Integer FrameCount = 0; // frames since start-up, never reset, shown as the caption
  bool OptionsShown = false;
  Byte LevelNo = 0;       // 1 to 10 once start-up has run
  bool CollisionOn = false;

  // The highest index of Map on both axes (0 before the first level). Read
  // from the map itself, so the two cannot disagree; a loaded map is at
  // most 256 cells wide.
  Byte MapSize() const { return Map.Allocated() ? static_cast<Byte>(Map.HighestIndex()) : Byte{0}; }
};

// Comforts a player may choose, each off unless chosen: they change how
// the player moves, so a demo says which were on and a replay uses those.
struct PlayerChoices {
  bool mouse_turning = false;  // the pointer and a pad's right stick turn too
  bool wall_sliding = false;   // a blocked step keeps the part that is free
};

struct GameState {
  KORVAN_MOD Mod;
  GameFields Form;
  PlayerChoices Choices;
};

}  // namespace mc
