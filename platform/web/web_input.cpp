#include "platform/web/web_input.h"

#include <algorithm>
#include <cmath>

namespace mc {

namespace {

// Control goes back to the browser at least this often, so it paints and
// listens while a loop pumps without waiting: often enough for the page to
// stay responsive, seldom enough that the hand-backs cost little.
constexpr double kHandBackBudgetMs = 8;
// How often a paused game looks whether its tab is back.
constexpr int kPausedPollMs = 250;

}  // namespace

std::int16_t WebKeys::GetKeyState(int virtualKey) { return Held(virtualKey) ? kHeldKeyWord : 0; }

bool HeldKeys::Held(int virtualKey) const {
  return virtualKey > 0 && virtualKey < static_cast<int>(held_.size()) && held_[static_cast<std::size_t>(virtualKey)];
}

void HeldKeys::Set(int virtualKey, bool held) {
  if (virtualKey > 0 && virtualKey < static_cast<int>(held_.size())) held_[static_cast<std::size_t>(virtualKey)] = held;
}

void HeldKeys::Follow(const web::PageEvent& event) {
  switch (event.kind) {
    case web::EventKind::kKeyDown:
      Set(event.a, true);
      break;
    case web::EventKind::kKeyUp:
      Set(event.a, false);
      break;
    case web::EventKind::kKeysLost:
      held_.fill(false);
      break;
    default:
      break;
  }
}

int WebKeys::PollTurn() { return pointer_.Take(StickTurnUnits(pads_.RightStickShare())); }

bool WebKeys::Held(int virtualKey) const {
  const bool on_keyboard = player_.Holds(virtualKey, [this](int key) { return held_.Held(key); });
  return on_keyboard || pads_.HoldsArrow(virtualKey);
}

void WebKeys::Apply(const web::PageEvent& event) {
  pads_.Apply(event);
  held_.Follow(event);
  if (event.kind == web::EventKind::kPointerMove) pointer_.Move(event.a);
}

void WebPump::DoEvents() {
  PauseWhileHidden();
  // A frame's pump: the frame waits for its turn first (handing control
  // back to the browser meanwhile), so that what it reads is as fresh as
  // it can be when its picture goes out.
  presenter_.WaitForFrame();
  DispatchQueued();
  if (window_.NeedsPresent()) window_.Present();
  // A loop that neither presents nor waits hands back on the budget.
  web::HandBackWhenDue(kHandBackBudgetMs);
}

int WebPump::PumpWhileIdle(int calls) {
  PauseWhileHidden();
  const double start = web::NowMs();
  const double end = start + calls * std::chrono::duration<double, std::milli>(kIdleCall).count();
  const auto counted = [&] {
    const std::chrono::duration<double, std::milli> elapsed(web::NowMs() - start);
    return IdleCallsIn(std::chrono::duration_cast<std::chrono::microseconds>(elapsed), calls);
  };
  for (;;) {
    const bool any = DispatchQueued();
    if (window_.NeedsPresent()) window_.Present();
    if (any) return counted();
    const double left = end - web::NowMs();
    if (left <= 0) return calls;
    web::WaitForEvent(static_cast<int>(std::ceil(left)));
  }
}

void WebPump::WaitEvents() {
  PauseWhileHidden();
  if (!web::EventsQueued()) web::WaitForEvent(static_cast<int>(kWaitEventsTimeout.count()));
  DispatchQueued();
  if (window_.NeedsPresent()) window_.Present();
}

void WebPump::PauseWhileHidden() {
  // Events stay queued meanwhile, for the game to handle once it is back.
  while (web::PageHidden()) web::Sleep(kPausedPollMs);
}

bool WebPump::DispatchQueued() {
  bool any = false;
  for (web::PageEvent e = web::NextEvent(); e.kind != web::EventKind::kNone; e = web::NextEvent()) {
    any = true;
    Dispatch(e);
  }
  return any;
}

void WebPump::Dispatch(const web::PageEvent& e) {
  keys_.Apply(e);
  // Copied before any call: a handler may run a whole game and come back.
  const WindowHandlers handlers = window_.Handlers();
  switch (e.kind) {
    case web::EventKind::kKeyDown:
      // Alt+Enter never comes here: the page takes the full screen itself.
      if (const int key = keys_.Player().KeyDown({e.a, false}); key && handlers.key_down) handlers.key_down(key, e.b != 0);
      break;
    case web::EventKind::kKeyUp:
      if (const int key = keys_.Player().KeyUp(e.a); key && handlers.key_up) handlers.key_up(key);
      break;
    case web::EventKind::kPadButton:
      if (const auto key = WindowKeyOf(e)) {
        if (e.b != 0 && handlers.key_down) handlers.key_down(key->virtual_key, key->shift);
        if (e.b == 0 && handlers.key_up) handlers.key_up(key->virtual_key);
      }
      break;
    case web::EventKind::kMuteToggled:
      keys_.Player().ToggleMute();
      break;
    case web::EventKind::kMouseDown:
      if (handlers.mouse_down) handlers.mouse_down(e.a, e.b);
      window_.MarkDirty();
      break;
    case web::EventKind::kMouseUp:
      if (handlers.mouse_up) handlers.mouse_up(e.a, e.b);
      window_.MarkDirty();
      break;
    default:
      break;
  }
}

}  // namespace mc
