#pragma once
// The keyboard and the event pump in a browser. The page's listeners only
// queue what happens; the game sees it when it pumps, as on the desktop.
// The pump hands control back to the browser on a time budget, never on
// every call: a hand-back costs milliseconds, and the title screen pumps
// 20,000 times a blink.

#include <array>

#include "platform/event_pump.h"
#include "platform/keys.h"
#include "platform/player_keys.h"
#include "platform/pointer_turn.h"
#include "platform/web/web_gamepads.h"
#include "platform/web/web_page.h"
#include "platform/web/web_window.h"

namespace mc {

// Keys by virtual key code, each held or not; a code outside 1 to 255 is
// never held.
class HeldKeys {
 public:
  bool Held(int virtualKey) const;
  void Set(int virtualKey, bool held);
  // Follows the page's key events: a key pressed is held until it is let
  // go, and every key is let go when the page loses the keyboard.
  void Follow(const web::PageEvent& event);

 private:
  std::array<bool, 256> held_{};
};

class WebKeys final : public KeyState {
 public:
  std::int16_t GetKeyState(int virtualKey) override;
  // The locked pointer's motion since the last poll, and the right stick.
  int PollTurn() override;
  // Follows a queued event: keys go down and up as the game handles them.
  void Apply(const web::PageEvent& event);
  // The game's key held on the keyboard (by the player's keys for it), or
  // by a pad's d-pad or stick.
  bool Held(int virtualKey) const;
  const WebPads& Pads() const { return pads_; }
  // The player's keys: the game's actions, and the volume.
  PlayerKeys& Player() { return player_; }

 private:
  HeldKeys held_;
  WebPads pads_;
  PlayerKeys player_;
  PointerTurn pointer_;
};

class WebPump final : public EventPump {
 public:
  WebPump(WebWindow& window, Presenter& presenter, WebKeys& keys)
      : window_(window), presenter_(presenter), keys_(keys) {}

  void DoEvents() override;
  int PumpWhileIdle(int calls) override;
  void WaitEvents() override;

 private:
  // Handles every queued event; whether there was any.
  bool DispatchQueued();
  void Dispatch(const web::PageEvent& event);
  // While the tab is in the background, the game waits here.
  void PauseWhileHidden();

  WebWindow& window_;
  Presenter& presenter_;
  WebKeys& keys_;
};

}  // namespace mc
