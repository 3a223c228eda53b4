#pragma once
// Smooth motion: the frames keep the game's own pace, and a display that
// refreshes faster is shown the poses between the last two frames as well,
// each drawn exactly, into a view of its own that only the screen sees: PB,
// the screenshot, the map and the demos hold the frames' pictures alone.
//
// A frame's picture is shown one refresh along from the last frame's pose
// toward its own, and every refresh after goes one more, reaching the
// frame's own pose one refresh before the next frame: the view runs less
// than a frame behind the game, and a key a frame sees moves the picture
// that frame shows.

#include "core/game_state.h"
#include "core/pose.h"
#include "core/render.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace mc {

class SmoothMotion {
 public:
  // Starts from the game's pose now, as a level's first frame does.
  SmoothMotion(GameState& state, const WallPictures& walls, const Surface& pb, Window& window);
  ~SmoothMotion();
  SmoothMotion(const SmoothMotion&) = delete;
  SmoothMotion& operator=(const SmoothMotion&) = delete;

  // Whether the window draws between frames at all (--no-smooth, or a
  // display no faster than the frames, does not).
  static bool Wanted(const Window& window) { return window.RefreshShare() < 1.0; }

  // A frame's present, in place of PB's: the frame has moved the player
  // and drawn PB.
  void PresentFrame();

 private:
  // The view `fraction` of the way from the last frame's pose to this
  // one's, for the frame itself or between frames.
  void Show(double fraction, bool frame);

  GameState& state_;
  const WallPictures& walls_;
  const Surface& pb_;
  Window& window_;
  Surface view_;
  Pose previous_, current_;
  Window::BetweenFrames between_;
};

}  // namespace mc
