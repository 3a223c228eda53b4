#pragma once
// The keyboard and the event pump on SDL: SDL's keys as the game's virtual
// key codes, and the pump that turns SDL's events into the input queue's.
// Gamepads join in as more keys (sdl_gamepads.h).

#include <SDL.h>

#include <chrono>

#include "platform/event_pump.h"
#include "platform/input_router.h"
#include "platform/keys.h"
#include "platform/modal_boxes.h"
#include "platform/sdl/sdl_gamepads.h"
#include "platform/sdl/sdl_window.h"

namespace mc {

// The virtual key code of an SDL key symbol; 0 for keys the game has no
// code for.
int ToVirtualKey(SDL_Keycode key);

// The pump: SDL's events become the input queue's (input_event.h), which
// the router then drains into the window's handlers; what is the window's
// own business (exposure, size, focus) is done here. Gamepads are opened
// and closed here too.
class SdlPump final : public EventPump, public InputSource {
 public:
  // The pointer's motion is posted only while the window holds it.
  SdlPump(SdlWindow& window, Presenter& presenter, SdlGamepads& pads, InputRouter& router)
      : window_(window), presenter_(presenter), pads_(pads), router_(router) {}

  void DoEvents() override;
  int PumpWhileIdle(int calls) override;
  void WaitEvents() override;
  void PostArrived() override;
  void WaitForInput(int ms) override;
  bool WindowGone() const override { return window_.Destroyed(); }

 private:
  // Posts what the event means to the game, or does the window's part.
  void Translate(const SDL_Event& e);
  // Translates every event SDL has waiting; whether there was any.
  bool PostWaiting();
  void Yield();

  SdlWindow& window_;
  Presenter& presenter_;
  SdlGamepads& pads_;
  InputRouter& router_;
  long presents_seen_ = 0;
  std::chrono::nanoseconds lateness_{0};
};

}  // namespace mc
