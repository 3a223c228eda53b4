#pragma once
// The event pump: where the window's handlers run.

namespace mc {

class EventPump {
 public:
  virtual ~EventPump() = default;
  // Runs every pending event's handler before it returns. Handlers may pump
  // again, so calls nest.
  virtual void DoEvents() = 0;
  // Waits until something happens, then handles it: the window's own loop
  // between games.
  virtual void WaitEvents() = 0;
};

}  // namespace mc
