#pragma once
// The keyboard and the event pump on SDL: SDL's keys as the game's virtual
// key codes, and the pump that hands the window's events to its handlers.
// Gamepads join in as more keys (sdl_gamepads.h).

#include <SDL.h>

#include <chrono>

#include "platform/event_pump.h"
#include "platform/keys.h"
#include "platform/player_keys.h"
#include "platform/pointer_turn.h"
#include "platform/sdl/sdl_gamepads.h"
#include "platform/sdl/sdl_window.h"

namespace mc {

// The virtual key code of an SDL key symbol; 0 for keys the game has no
// code for.
int ToVirtualKey(SDL_Keycode key);

// The keys the player's bindings give each game key, and the arrows a
// gamepad holds; the turns of the pointer the pump has gathered, and of a
// pad's right stick.
class SdlKeys final : public KeyState {
 public:
  SdlKeys(const SdlGamepads& pads, const PlayerKeys& player, PointerTurn& pointer)
      : pads_(pads), player_(player), pointer_(pointer) {}
  std::int16_t GetKeyState(int virtualKey) override;
  int PollTurn() override;

 private:
  const SdlGamepads& pads_;
  const PlayerKeys& player_;
  PointerTurn& pointer_;
};

class SdlPump final : public EventPump {
 public:
  // The pointer's motion goes to `pointer` while the window holds it.
  SdlPump(SdlWindow& window, Presenter& presenter, SdlGamepads& pads, PlayerKeys& player, PointerTurn& pointer)
      : window_(window), presenter_(presenter), pads_(pads), player_(player), pointer_(pointer) {}

  void DoEvents() override;
  int PumpWhileIdle(int calls) override;
  void WaitEvents() override;

 private:
  void Dispatch(const SDL_Event& e);
  void Yield();

  SdlWindow& window_;
  Presenter& presenter_;
  SdlGamepads& pads_;
  PlayerKeys& player_;
  PointerTurn& pointer_;
  long presents_seen_ = 0;
  std::chrono::nanoseconds lateness_{0};
};

}  // namespace mc
