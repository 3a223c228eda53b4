#pragma once
// The keyboard and the event pump on SDL: SDL's keys as the game's virtual
// key codes, and the pump that hands the window's events to its handlers.

#include <SDL.h>

#include <chrono>

#include "platform/event_pump.h"
#include "platform/keys.h"
#include "platform/sdl/sdl_window.h"

namespace mc {

// The virtual key code of an SDL key symbol; 0 for keys the game has no
// code for.
int ToVirtualKey(SDL_Keycode key);

class SdlKeys final : public KeyState {
 public:
  std::int16_t GetKeyState(int virtualKey) override;
};

class SdlPump final : public EventPump {
 public:
  explicit SdlPump(SdlWindow& window) : window_(window) {}

  void DoEvents() override;
  int PumpWhileIdle(int calls) override;
  void WaitEvents() override;

 private:
  void Dispatch(const SDL_Event& e);
  void Yield();

  SdlWindow& window_;
  long presents_seen_ = 0;
  std::chrono::nanoseconds lateness_{0};
};

}  // namespace mc
