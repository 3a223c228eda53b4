#pragma once
// One frame of play: the sequence every game, benchmark and tool that shows
// the game runs, written once.

#include "core/game_state.h"
#include "core/movement.h"
#include "core/render.h"
#include "platform/keys.h"
#include "platform/window.h"

namespace mc {

enum class FrameEnd {
  kDrawn,       // the new view is in PB, for the caller to show
  kLevelEnded,  // a step reached an exit or left the map; the window keeps the last view
};

// Follows the frames without changing them: the comforts around the game
// (the map, sound) learn here what each frame did. Called once a frame,
// after the move and, when the frame draws, after the view is drawn.
class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  virtual void OnFrame(const GameState& state, const MoveReport& move, FrameEnd end) = 0;
};

// What a frame reads and writes besides the game state.
struct FrameIo {
  KeyState& keys;
  Window& window;  // its caption shows the count
  Surface& pb;  // the view picture, cleared to its background every frame
  const WallPictures& walls;
  FrameObserver* observer = nullptr;
  // Where given, this frame's move is told here: how a level ended, for one.
  MoveReport* move = nullptr;
};

// Counts the frame and shows the count as the window caption, clears PB,
// moves the player, and unless that ended the level draws the view into PB.
// The caller pumps events first, and shows the view (the presenter) after:
// the game's rules never know how it reaches the screen.
FrameEnd RunFrame(GameState& state, const FrameIo& io);

}  // namespace mc
