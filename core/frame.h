#pragma once
// One frame of play: the sequence every game, benchmark and tool that shows
// the game runs, written once.

#include "core/game_state.h"
#include "core/render.h"
#include "platform/keys.h"
#include "platform/window.h"

namespace mc {

// What a frame reads and writes besides the game state.
struct FrameIo {
  KeyState& keys;
  Window& window;
  Surface& pb;  // the view picture, cleared to its background every frame
  const WallPictures& walls;
};

enum class FrameEnd {
  kPresented,   // the new view is on the window
  kLevelEnded,  // a step reached an exit or left the map; the window keeps the last view
};

// Counts the frame and shows the count as the window caption, clears PB,
// moves the player, and unless that ended the level draws the view into PB
// and presents it, doubled, on the window. The caller pumps events first.
FrameEnd RunFrame(GameState& state, const FrameIo& io);

}  // namespace mc
