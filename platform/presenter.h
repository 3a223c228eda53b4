#pragma once
// The presenter: how the game's frames reach the screen, written once for
// every backend. The game hands it each frame's view and nothing else; it
// decides whether the view goes to the screen alone (kept, and enlarged
// into the window's drawing only when something needs the drawing) or
// with the controls over it, and paces the frames. On a display that
// refreshes faster than the frames come (smooth motion), the screen is
// paced by the display instead: one picture at each refresh, drawn from
// the pose of the moment it is seen, the frame's own picture among them,
// while the rules keep the frames' pace.
// A backend gives it only its clock and its refreshes (Display) and the
// window it draws into.
//
// What a frame's view is never depends on any of this: the window's
// drawing, a screenshot and a demo see the frame's own view, never a
// picture drawn between frames.

#include <chrono>
#include <functional>

#include "platform/frame_pacer.h"
#include "platform/surface.h"
#include "platform/window_drawing.h"

namespace mc {

// The backend's clock and its display's refreshes.
class Display {
 public:
  using Time = FramePacer::Time;
  virtual ~Display() = default;
  virtual Time Now() const = 0;
  // Gives the processor (or the browser) away until `at`; at once when it
  // is past.
  virtual void SleepUntil(Time at) = 0;
  // The display's refreshes a second.
  virtual double RefreshRate() const = 0;
  // Waits for the refresh expected at `at` and returns when it came.
  virtual Time WaitForRefresh(Time at) {
    SleepUntil(at);
    return at;
  }
};

// One frame's view: the top-left `width` x `height` of `picture` (PB),
// which fills the window's drawing enlarged `factor` times.
struct FrameView {
  const Surface& picture;
  int width = 0, height = 0, factor = 1;
};

// The view `fraction` (0 to 1) of the way from the last frame's pose to
// this frame's, as smooth motion draws it; nullptr when there is nothing
// new to show (the player stands still).
using PictureBetween = std::function<const Surface*(double fraction)>;

struct PresenterOptions {
  int fps = kDefaultFramesPerSecond;  // the frames' pace; 0: as fast as they come
  bool smooth = true;                 // pictures between frames, on a display faster than the frames
};

class Presenter {
 public:
  Presenter(DrawingWindow& window, Display& display, PresenterOptions options)
      : window_(window), display_(display), options_(options), pacer_(options.fps) {}

  // A frame's view, on the screen now; `between` draws the pictures until
  // the next frame (empty: none). The window's drawing holds the frame's
  // own view afterwards, whatever the screen shows.
  void ShowFrame(const FrameView& frame, PictureBetween between = {});
  // The frames stopped (a level ended, a game starts inside this one): the
  // last frame's picture is shown if it still waits for a refresh, and
  // nothing is drawn between frames until the next ShowFrame.
  void EndFrames() {
    ShowWaitingFrame();
    between_ = {};
  }
  // The controls or the drawing changed outside a frame: the window
  // presents again at the next pump.
  void Invalidate() { window_.MarkDirty(); }

  // How far one refresh takes the view from one frame's pose to the next
  // (refresh period / frame period, at most 1): a frame shows its view that
  // far along at once, so a key seen by a frame shows at once. 1 where
  // nothing is drawn between frames: a frame shows its own pose.
  double RefreshShare() const;

  // Waits until the next frame is due, at the start of the frame, drawing
  // the pictures between frames on the refreshes meanwhile: the keys the
  // frame reads and the picture it shows are then as fresh as they can be.
  // False when frames are not paced at all.
  bool WaitForFrame();
  // One refresh between frames: the picture `fraction` of the way, where
  // the view shows (a map, the controls or a box over it keep the frame's
  // picture); false when nothing was asked for or the view is hidden.
  bool DrawBetweenFrames(double fraction);

 private:
  using Time = Display::Time;

  // Whether the frames' pictures wait for the display's refreshes: smooth
  // motion on a paced display, the view to be seen.
  bool AtRefreshes() const;
  // The refreshes before the frame due at `due`, each with its picture.
  void ShowRefreshes(Time due, Time frame_period);
  // A frame's picture that no refresh has shown yet, shown now.
  void ShowWaitingFrame();

  DrawingWindow& window_;
  Display& display_;
  PresenterOptions options_;
  FramePacer pacer_;
  PictureBetween between_;
  const Surface* frame_picture_ = nullptr;  // the last frame's view (PB)
  int width_ = 0, height_ = 0;
  bool frame_waiting_ = false;  // it waits for the next refresh
  Time last_due_{0};            // when the last frame was due
  Time next_refresh_{0};        // when the display refreshes next, as far as is known
};

// The machine's steady clock, as the desktop and the tests have it.
class SteadyDisplay : public Display {
 public:
  Time Now() const override;
  void SleepUntil(Time at) override;
};

}  // namespace mc
