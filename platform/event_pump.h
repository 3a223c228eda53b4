#pragma once
// The event pump: where the window's handlers run.

namespace mc {

class EventPump {
 public:
  virtual ~EventPump() = default;
  // Runs every pending event's handler before it returns. Handlers may pump
  // again, so calls nest.
  virtual void DoEvents() = 0;
  // Stands for up to `calls` DoEvents calls in a row with nothing else to
  // do between them, as a busy-waiting loop makes: waits for events about
  // as long as those calls would take (each idle call gives the processor
  // away for a moment) and handles what comes. Returns how many calls that
  // counts as, 1 to `calls`; a call that handled an event is the last.
  virtual int PumpWhileIdle(int calls) = 0;
  // Waits until something happens, then handles it: the window's own loop
  // between games.
  virtual void WaitEvents() = 0;
};

}  // namespace mc
