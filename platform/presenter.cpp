#include "platform/presenter.h"

#include <algorithm>
#include <thread>

namespace mc {

void Presenter::ShowFrame(const FrameView& frame, PictureBetween between) {
  between_ = std::move(between);
  width_ = frame.width;
  height_ = frame.height;
  // While nothing shows over the view the screen gets the view itself, and
  // its enlarging into the window's drawing waits until something needs it.
  if (!window_.KeepView(frame.picture, frame.width, frame.height, frame.factor)) {
    StretchBlt(window_.DrawingSurface(), 0, 0, frame.factor * frame.width, frame.factor * frame.height, frame.picture,
               0, 0, frame.width, frame.height);
  }
  // With smooth motion the frame's picture is already one refresh along
  // from the last frame's pose: the view runs less than a frame behind.
  const double share = RefreshShare();
  const Surface* shown = between_ && share < 1.0 ? between_(share) : nullptr;
  window_.PresentScaled(shown ? *shown : frame.picture, frame.width, frame.height);
}

bool Presenter::DrawBetweenFrames(double fraction) {
  if (!between_ || !window_.OnScreen() || !window_.CanShow() || window_.ViewHidden()) return false;
  if (const Surface* shown = between_(fraction)) window_.PresentScaled(*shown, width_, height_);
  return true;
}

double Presenter::RefreshShare() const {
  if (!options_.smooth || !pacer_.Paces()) return 1.0;
  return std::min(1.0, options_.fps / display_.RefreshRate());
}

// The frame's pace is set here, before it reads its keys, not by how often
// the display refreshes; its present follows its drawing at once.
bool Presenter::WaitForFrame() {
  if (!pacer_.Paces()) return false;
  const Time due = pacer_.Next(display_.Now());
  const Time frame_period(1'000'000'000LL / options_.fps);
  // The refreshes between the last frame and this one, counted from the
  // last frame: one at time t shows the view (t - last frame + one refresh)
  // / frame period along. One that would fall within a quarter refresh of
  // the frame, or would still be drawing when the frame is due (as the last
  // one took), is left out: the frames keep their pace first. Only between
  // two frames in a row: after a pause the last pose is old.
  if (between_ && RefreshShare() < 1.0 && last_due_.count() > 0 && due - last_due_ < 2 * frame_period) {
    for (;;) {
      const Time refresh(static_cast<Time::rep>(1e9 / display_.RefreshRate()));
      const Time since = std::max(Time(0), display_.Now() - last_due_);
      const Time at = last_due_ + refresh * (since / refresh + 1);
      if (at + refresh / 4 >= due) break;
      if (at + between_cost_ >= due) {
        // Tried again next time at half the cost: one slow picture (the
        // first, a resize) does not stop them for good.
        between_cost_ /= 2;
        break;
      }
      const Time came = display_.WaitForRefresh(at);
      if (due - came < refresh / 4) break;
      const double fraction = static_cast<double>((came - last_due_ + refresh).count()) / frame_period.count();
      const Time start = display_.Now();
      if (DrawBetweenFrames(std::min(1.0, fraction))) between_cost_ = display_.Now() - start;
    }
  }
  last_due_ = due;
  display_.SleepUntil(due);
  return true;
}

Display::Time SteadyDisplay::Now() const { return std::chrono::steady_clock::now().time_since_epoch(); }

void SteadyDisplay::SleepUntil(Time at) {
  using Clock = std::chrono::steady_clock;
  if (at > Now()) std::this_thread::sleep_until(Clock::time_point(std::chrono::duration_cast<Clock::duration>(at)));
}

}  // namespace mc
