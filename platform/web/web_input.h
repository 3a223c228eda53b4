#pragma once
// The event pump in a browser. The page's listeners only queue what
// happens; the pump turns it into the input queue's events when the game
// pumps, and the router drains them, as on the desktop. The pump hands
// control back to the browser on a time budget, never on every call: a
// hand-back costs milliseconds, and the title screen pumps 20,000 times a
// blink.

#include "platform/event_pump.h"
#include "platform/input_router.h"
#include "platform/modal_boxes.h"
#include "platform/web/web_gamepads.h"
#include "platform/web/web_window.h"

namespace mc {

class WebPump final : public EventPump, public InputSource {
 public:
  WebPump(WebWindow& window, Presenter& presenter, WebPads& pads, InputRouter& router)
      : window_(window), presenter_(presenter), pads_(pads), router_(router) {}

  void DoEvents() override;
  int PumpWhileIdle(int calls) override;
  void WaitEvents() override;
  void PostArrived() override { PostWaiting(); }
  void WaitForInput(int ms) override;

 private:
  // Posts every event the page queued; whether there was any.
  bool PostWaiting();
  // While the tab is in the background, the game waits here.
  void PauseWhileHidden();

  WebWindow& window_;
  Presenter& presenter_;
  WebPads& pads_;
  InputRouter& router_;
};

}  // namespace mc
