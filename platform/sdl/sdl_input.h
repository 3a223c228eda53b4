#pragma once
// The keyboard and the event pump on SDL: SDL's keys as the game's virtual
// key codes, and the pump that hands the window's events to its handlers.
// Gamepads join in as more keys (sdl_gamepads.h).

#include <SDL.h>

#include <chrono>

#include "platform/event_pump.h"
#include "platform/keys.h"
#include "platform/player_keys.h"
#include "platform/sdl/sdl_gamepads.h"
#include "platform/sdl/sdl_window.h"

namespace mc {

// The virtual key code of an SDL key symbol; 0 for keys the game has no
// code for.
int ToVirtualKey(SDL_Keycode key);

// The keyboard's keys, and the arrows a gamepad holds.
// The keys the player's bindings give each game key, and the arrows a
// gamepad holds.
class SdlKeys final : public KeyState {
 public:
  SdlKeys(const SdlGamepads& pads, const PlayerKeys& player) : pads_(pads), player_(player) {}
  std::int16_t GetKeyState(int virtualKey) override;

 private:
  const SdlGamepads& pads_;
  const PlayerKeys& player_;
};

class SdlPump final : public EventPump {
 public:
  SdlPump(SdlWindow& window, SdlGamepads& pads, PlayerKeys& player) : window_(window), pads_(pads), player_(player) {}

  void DoEvents() override;
  int PumpWhileIdle(int calls) override;
  void WaitEvents() override;

 private:
  void Dispatch(const SDL_Event& e);
  void Yield();

  SdlWindow& window_;
  SdlGamepads& pads_;
  PlayerKeys& player_;
  long presents_seen_ = 0;
  std::chrono::nanoseconds lateness_{0};
};

}  // namespace mc
