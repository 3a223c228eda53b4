#pragma once
// An automated player: finds a way from the start to an exit and walks it
// with the game's own MovePlayer (core/movement.h), collision on, pressing
// one arrow key a frame as a careful player would: turn towards the
// farthest point of the way that can be seen in a straight line, step
// forward once facing it within half a turn step.

#include <string>
#include <vector>

#include "platform/picture.h"

namespace mc::levels {

struct WalkResult {
  bool reached_exit = false;
  long frames = 0;
  long steps = 0;          // frames with Up held
  long blocked_steps = 0;  // steps taken back by collision
  long turns = 0;
  int route_cells = 0;     // cells on the way found
  std::string failure;     // why not, when the exit was not reached
  std::vector<int> keys;   // the arrow key held in each frame, in order
};

WalkResult WalkToExit(const Picture& level, long max_frames = 0);

}  // namespace mc::levels
