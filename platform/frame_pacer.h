#pragma once
// The game's pace: frames at a fixed rate whatever the display refreshes
// at, so walking and turning speeds are the same on every machine.

#include <chrono>

namespace mc {

// The pace the game runs at unless told otherwise: the classic pace of
// this kind of game. A frame steps 0.1 cell and turns 26 units, so the
// player walks 3.5 cells and turns about 171 degrees a second.
inline constexpr int kDefaultFramesPerSecond = 35;

// When each frame may be shown. Frames are due one period apart on a grid
// that does not drift; a frame that comes late is shown at once, and one
// that comes a whole period late or more starts the grid afresh, so a
// stall is never made up by a burst of frames.
class FramePacer {
 public:
  using Time = std::chrono::nanoseconds;

  // Zero frames a second paces nothing: every frame is due at once.
  explicit FramePacer(int frames_per_second) : rate_(frames_per_second) {}
  bool Paces() const { return rate_ > 0; }
  int FramesPerSecond() const { return rate_; }

  // The time the next frame is due, given the time now; records it. Frame
  // n of a run is due n / rate seconds after the run began, computed
  // afresh each time, so rounding never adds up to drift.
  Time Next(Time now) {
    if (rate_ <= 0) return now;
    if (!started_ || now >= DueAt(count_ + 2)) {
      started_ = true;
      origin_ = now;
      count_ = 0;
      return origin_;
    }
    return DueAt(++count_);
  }

 private:
  Time DueAt(long long frame) const { return origin_ + Time(frame * 1'000'000'000LL / rate_); }

  int rate_;
  Time origin_{0};
  long long count_ = 0;
  bool started_ = false;
};

}  // namespace mc
