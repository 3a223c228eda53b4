#include "platform/presenter.h"

#include <algorithm>
#include <thread>

namespace mc {

void Presenter::ShowFrame(const FrameView& frame, PictureBetween between) {
  between_ = std::move(between);
  frame_picture_ = &frame.picture;
  width_ = frame.width;
  height_ = frame.height;
  // While nothing shows over the view the screen gets the view itself, and
  // its enlarging into the window's drawing waits until something needs it.
  if (!window_.KeepView(frame.picture, frame.width, frame.height, frame.factor)) {
    StretchBlt(window_.DrawingSurface(), 0, 0, frame.factor * frame.width, frame.factor * frame.height, frame.picture,
               0, 0, frame.width, frame.height);
  }
  if (AtRefreshes()) {
    // The display's next refresh shows it, drawn for the moment it is seen.
    frame_waiting_ = true;
    return;
  }
  frame_waiting_ = true;
  ShowWaitingFrame();
}

bool Presenter::AtRefreshes() const {
  return between_ && last_due_.count() > 0 && RefreshShare() < 1.0 && window_.OnScreen() && window_.CanShow() &&
         !window_.ViewHidden();
}

void Presenter::ShowWaitingFrame() {
  if (!frame_waiting_) return;
  frame_waiting_ = false;
  // With smooth motion the frame's picture is already one refresh along
  // from the last frame's pose: the view runs less than a frame behind.
  const double share = RefreshShare();
  const Surface* shown = between_ && share < 1.0 ? between_(share) : nullptr;
  window_.PresentScaled(shown ? *shown : *frame_picture_, width_, height_);
}

bool Presenter::DrawBetweenFrames(double fraction) {
  if (!between_ || !window_.OnScreen() || !window_.CanShow() || window_.ViewHidden()) return false;
  const Surface* shown = between_(fraction);
  // Standing still: nothing new to show, unless the frame's own picture
  // still waits for its refresh.
  if (!shown && frame_waiting_) shown = frame_picture_;
  frame_waiting_ = false;
  if (shown) window_.PresentScaled(*shown, width_, height_);
  return true;
}

double Presenter::RefreshShare() const {
  if (!options_.smooth || !pacer_.Paces()) return 1.0;
  return std::min(1.0, options_.fps / display_.RefreshRate());
}

// The frame's pace is set here, before it reads its keys, not by how often
// the display refreshes.
bool Presenter::WaitForFrame() {
  if (!pacer_.Paces()) return false;
  const Time due = pacer_.Next(display_.Now());
  const Time frame_period(1'000'000'000LL / options_.fps);
  // Only between two frames in a row: after a pause the last pose is old.
  if (between_ && RefreshShare() < 1.0 && last_due_.count() > 0 && due - last_due_ < 2 * frame_period)
    ShowRefreshes(due, frame_period);
  // No refresh came before this frame (a display slower than it said): the
  // last frame's picture is not lost.
  ShowWaitingFrame();
  last_due_ = due;
  display_.SleepUntil(due);
  return true;
}

// A refresh at time t shows the view (t - last frame + one refresh) / frame
// period of the way from the last frame's pose to this one's: the frame's
// own pose one refresh before the next frame is due, and the poses between
// at the display's own even pace, whatever the frames' pace.
void Presenter::ShowRefreshes(Time due, Time frame_period) {
  for (;;) {
    const Time refresh(static_cast<Time::rep>(1e9 / display_.RefreshRate()));
    const Time now = display_.Now();
    Time at = next_refresh_;
    // A refresh that came while the frame ran, or while the machine was
    // busy elsewhere, is shown now, late rather than never; after a stall
    // past the next one, or at first, the count starts again from the frame.
    if (at.count() == 0 || now - at >= refresh)
      at = last_due_ + refresh * (std::max<Time::rep>(0, (now - last_due_) / refresh) + 1);
    if (at >= due) {
      next_refresh_ = at;
      return;
    }
    const Time came = display_.WaitForRefresh(at);
    next_refresh_ = came + refresh;
    const double fraction = static_cast<double>((came - last_due_ + refresh).count()) / frame_period.count();
    if (!DrawBetweenFrames(std::min(1.0, fraction))) ShowWaitingFrame();
  }
}

Display::Time SteadyDisplay::Now() const { return std::chrono::steady_clock::now().time_since_epoch(); }

void SteadyDisplay::SleepUntil(Time at) {
  using Clock = std::chrono::steady_clock;
  if (at > Now()) std::this_thread::sleep_until(Clock::time_point(std::chrono::duration_cast<Clock::duration>(at)));
}

}  // namespace mc
