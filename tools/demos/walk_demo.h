#pragma once
// The solver: a demo of a whole level, walked by the automated player of
// levelcheck --walk with the game's own movement, collision on.

#include <string>

#include "platform/expected.h"

namespace mc::demo {

struct WalkDemo {
  long frames = 0;  // frames from Start to the step into the exit
};

// Plays level `level` (1 to 10) of the game in `game_folder` headless, as a
// player would: S, the level, collision on, Start, the walk to the exit,
// No to the question. Writes the session to `out`.
Expected<WalkDemo, std::string> RecordWalkDemo(const std::string& game_folder, int level, const std::string& out);

}  // namespace mc::demo
