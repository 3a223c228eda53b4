#pragma once
// The game from start-up to its end on a platform: what main() runs, and
// what the tests run on the headless one.

#include <functional>
#include <string>

#include "platform/platform.h"
#include "ui/gform.h"

namespace mc {

// What a run may add around the game: a demo being recorded or replayed.
struct GameRun {
  // Sees the form before start-up.
  std::function<void(GForm&)> attach;
  // After the game's own end; may throw to report that something is wrong.
  std::function<void()> ended;
  // Tells the player why the game had to stop; by default a box.
  std::function<void(const std::string&)> report;
};

// Runs the game until it ends and returns the exit status: 0 for every
// ending the game means (No, Esc, the desktop closing the window), 1 when
// something unexpected stopped it. Then the player is told (in a box, drawn
// while the window is still there), and the window closes, which gives the
// desktop its own display mode back.
int RunGame(const Platform& platform, BuiltinPictures pictures, const GameRun& run = {});

}  // namespace mc
