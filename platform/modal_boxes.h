#pragma once
// Message boxes drawn inside the game's window, the same loop on every
// backend that has a screen: the backend-neutral MessageDialog, centred over
// what the window shows, answered by the events of the input queue. The
// backend only brings its native events into the queue (InputSource).

#include <string>

#include "platform/font.h"
#include "platform/input_router.h"
#include "platform/message_boxes.h"
#include "platform/replay_boxes.h"
#include "platform/window_drawing.h"

namespace mc {

// How long a box waits for an event before it looks again.
inline constexpr int kBoxWaitMs = 100;

// What a backend does for a modal loop.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Posts the native events that have arrived already to the input queue,
  // without asking the machine for more.
  virtual void PostArrived() = 0;
  // Posts every native event waiting; when none is, waits up to `ms` for
  // one first.
  virtual void WaitForInput(int ms) = 0;
  // The window is gone (destroyed from outside): a box has nowhere to show.
  virtual bool WindowGone() const { return false; }
};

class ModalBoxes final : public MessageBoxes, public ReplayBoxes {
 public:
  ModalBoxes(DrawingWindow& window, const Font& font, InputRouter& router, InputSource& source)
      : window_(window), font_(font), router_(router), source_(source) {}

  // Keys and pad buttons held when the box opens (their presses waiting
  // still count: they came before it) answer nothing until let go, so an
  // arrow held while walking into the exit cannot move between the
  // buttons, nor A held from the options screen say Yes. The volume's
  // keys still work. A close request answers as the box's close button
  // would, and reaches the game once the box is gone.
  int MsgBox(const std::string& text, int style, const std::string& title) override;
  // The watcher's keys and clicks answer nothing; only a close ends it early.
  void ShowForReplay(const std::string& text, int style, const std::string& title, long ms) override;

 private:
  DrawingWindow& window_;
  const Font& font_;
  InputRouter& router_;
  InputSource& source_;
};

}  // namespace mc
