#pragma once
// One frame of play: the sequence every game, benchmark and tool that shows
// the game runs, written once.

#include <functional>

#include "core/game_state.h"
#include "core/movement.h"
#include "core/render.h"
#include "platform/keys.h"
#include "platform/window.h"

namespace mc {

enum class FrameEnd {
  kPresented,   // the new view is on the window
  kLevelEnded,  // a step reached an exit or left the map; the window keeps the last view
};

// Follows the frames without changing them: the comforts around the game
// (the map, sound) learn here what each frame did. Called once a frame,
// after the move and, when the frame presents, after the view is drawn.
class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  virtual void OnFrame(const GameState& state, const MoveReport& move, FrameEnd end) = 0;
};

// What a frame reads and writes besides the game state.
struct FrameIo {
  KeyState& keys;
  Window& window;
  Surface& pb;  // the view picture, cleared to its background every frame
  const WallPictures& walls;
  FrameObserver* observer = nullptr;
  // Shows the frame's view in place of the present of PB's view (smooth
  // motion draws its own picture of it); empty: PB's view is shown.
  std::function<void()> present = nullptr;
  // Where given, this frame's move is told here: how a level ended, for one.
  MoveReport* move = nullptr;
};

// Counts the frame and shows the count as the window caption, clears PB,
// moves the player, and unless that ended the level draws the view into PB
// and presents it, doubled, on the window. The caller pumps events first.
FrameEnd RunFrame(GameState& state, const FrameIo& io);

}  // namespace mc
