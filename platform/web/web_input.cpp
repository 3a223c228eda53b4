#include "platform/web/web_input.h"

#include <cmath>

#include "platform/web/web_events.h"

namespace mc {

namespace {

// Control goes back to the browser at least this often, so it paints and
// listens while a loop pumps without waiting: often enough for the page to
// stay responsive, seldom enough that the hand-backs cost little.
constexpr double kHandBackBudgetMs = 8;
// How often a paused game looks whether its tab is back.
constexpr int kPausedPollMs = 250;

}  // namespace

void WebPump::DoEvents() {
  PauseWhileHidden();
  // A frame's pump: the frame waits for its turn first (handing control
  // back to the browser meanwhile), so that what it reads is as fresh as
  // it can be when its picture goes out.
  presenter_.WaitForFrame();
  PostWaiting();
  router_.Drain();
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
    const bool any = PostWaiting();
    router_.Drain();
    if (window_.NeedsPresent()) window_.Present();
    if (any) return counted();
    const double left = end - web::NowMs();
    if (left <= 0) return calls;
    web::WaitForEvent(static_cast<int>(std::ceil(left)));
  }
}

void WebPump::WaitEvents() {
  PauseWhileHidden();
  WaitForInput(static_cast<int>(kWaitEventsTimeout.count()));
  router_.Drain();
  if (window_.NeedsPresent()) window_.Present();
}

void WebPump::WaitForInput(int ms) {
  if (!web::EventsQueued()) web::WaitForEvent(ms);
  PostWaiting();
}

void WebPump::PauseWhileHidden() {
  // Events stay queued meanwhile, for the game to handle once it is back.
  while (web::PageHidden()) web::Sleep(kPausedPollMs);
}

bool WebPump::PostWaiting() {
  bool any = false;
  for (web::PageEvent e = web::NextEvent(); e.kind != web::EventKind::kNone; e = web::NextEvent()) {
    any = true;
    pads_.Apply(e);
    if (const auto event = ToInputEvent(e)) router_.Queue().Post(*event);
    // The page's Sound button: the machine's own setting, as the mute key
    // is, never the game's.
    if (e.kind == web::EventKind::kMuteToggled) router_.Player().ToggleMute();
  }
  return any;
}

}  // namespace mc
