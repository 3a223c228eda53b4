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
// that frame shows. When each picture is shown is the presenter's to say;
// what it shows is drawn here.

#include "core/game_state.h"
#include "core/pose.h"
#include "core/render.h"
#include "platform/presenter.h"
#include "platform/surface.h"

namespace mc {

class SmoothMotion {
 public:
  // Starts from the game's pose now, as a level's first frame does.
  SmoothMotion(const GameState& state, const WallPictures& walls, const Surface& pb, Presenter& presenter);
  ~SmoothMotion();
  SmoothMotion(const SmoothMotion&) = delete;
  SmoothMotion& operator=(const SmoothMotion&) = delete;

  // Whether the presenter shows pictures between frames at all
  // (--no-smooth, or a display no faster than the frames, does not).
  static bool Wanted(const Presenter& presenter) { return presenter.RefreshShare() < 1.0; }

  // A frame has moved the player and drawn PB: the poses to glide between
  // are its and the last frame's.
  void FrameDrawn();
  // The pictures between the last frame's pose and this one's, for the
  // presenter.
  PictureBetween Pictures() {
    return [this](double fraction) { return PictureAt(fraction); };
  }

 private:
  // The view `fraction` of the way from the last frame's pose to this
  // one's: PB itself at the end, nothing new while standing still.
  const Surface* PictureAt(double fraction);

  const GameState& state_;
  const WallPictures& walls_;
  const Surface& pb_;
  Presenter& presenter_;
  Surface view_;
  Pose previous_, current_;
};

}  // namespace mc
