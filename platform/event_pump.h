#pragma once
// The event pump: where the window's handlers run.

#include <algorithm>
#include <chrono>

namespace mc {

// What every backend's pump keeps to, so the game waits alike on each.
// An idle pump call stands for this long: an empty call gives the processor
// away for about as long, as a desktop's own message pump does, so busy
// title loops neither strobe nor burn a core.
inline constexpr std::chrono::microseconds kIdleCall{50};
// How many idle calls `elapsed` stands for: at least one, at most `calls`.
inline int IdleCallsIn(std::chrono::microseconds elapsed, int calls) {
  return static_cast<int>(std::clamp<long long>(elapsed / kIdleCall + 1, 1, calls));
}
// How long WaitEvents waits for an event before it returns without one.
inline constexpr std::chrono::milliseconds kWaitEventsTimeout{100};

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
