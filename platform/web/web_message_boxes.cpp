#include "platform/web/web_message_boxes.h"

#include <algorithm>
#include <bitset>
#include <optional>

#include "platform/surface.h"
#include "platform/web/web_gamepads.h"
#include "platform/widgets/dialog.h"

namespace mc {

namespace {

// How long a box waits for an event before it looks again.
constexpr int kBoxWaitMs = 100;

}  // namespace

int WebMessageBoxes::MsgBox(const std::string& text, int style, const std::string& title) {
  // A box is answered with the pointer too: the page's again until play
  // takes it back.
  game_.CapturePointer(false);
  // Keys down when the box opens answer nothing until released, so an
  // arrow held while walking into the exit cannot move between the buttons.
  HeldKeys held;
  for (int k = 0; k < 256; ++k) held.Set(k, keys_.Held(k));
  // So do a pad's buttons: A held from the options screen is not a Yes.
  std::bitset<kStandardPadButtons> held_on_pad;
  for (int b = 0; b < kStandardPadButtons; ++b) held_on_pad.set(static_cast<std::size_t>(b), keys_.Pads().Held(b));
  MessageDialog dialog(font_, text, style, title);
  Surface canvas(dialog.Width(), dialog.Height());
  dialog.Paint(canvas);
  game_.SetBox(&canvas, dialog.Caption());

  std::optional<int> answer;
  while (!answer) {
    if (game_.NeedsPresent()) game_.Present();
    const web::PageEvent e = web::NextEvent();
    if (e.kind == web::EventKind::kNone) {
      web::WaitForEvent(kBoxWaitMs);
      continue;
    }
    keys_.Apply(e);
    switch (e.kind) {
      case web::EventKind::kKeyUp:
      case web::EventKind::kKeysLost:
        held.Follow(e);
        break;
      case web::EventKind::kKeyDown:
        // The volume's keys work while a box is up.
        if (keys_.Player().VolumeKeyDown({e.a, false})) break;
        if (held.Held(e.a)) break;
        answer = dialog.KeyDown(e.a, e.b != 0);
        break;
      case web::EventKind::kPadButton:
        if (e.a < 0 || e.a >= kStandardPadButtons) break;
        if (e.b == 0 || held_on_pad.test(static_cast<std::size_t>(e.a))) {
          held_on_pad.set(static_cast<std::size_t>(e.a), e.b != 0);
          break;
        }
        if (const auto button = StandardPadButton(e.a)) {
          const PadAnswer pad = ToBoxAnswer(*button);
          if (pad == PadAnswer::kAccept) answer = dialog.AcceptAnswer();
          if (pad == PadAnswer::kCancel) answer = dialog.CloseAnswer();
        }
        break;
      case web::EventKind::kMouseDown:
        dialog.MouseDown(e.a - game_.BoxOrigin().x, e.b - game_.BoxOrigin().y);
        break;
      case web::EventKind::kMouseUp:
        answer = dialog.MouseUp(e.a - game_.BoxOrigin().x, e.b - game_.BoxOrigin().y);
        break;
      default:
        break;
    }
    dialog.Paint(canvas);
    game_.MarkDirty();
  }
  game_.SetBox(nullptr);
  return *answer;
}

void WebMessageBoxes::ShowForReplay(const std::string& text, int style, const std::string& title, long ms) {
  MessageDialog dialog(font_, text, style, title);
  Surface canvas(dialog.Width(), dialog.Height());
  dialog.Paint(canvas);
  game_.SetBox(&canvas, dialog.Caption());
  // The watcher's keys and clicks answer nothing.
  const double until = web::NowMs() + static_cast<double>(std::max(0L, ms));
  for (double now = web::NowMs(); now < until; now = web::NowMs()) {
    if (game_.NeedsPresent()) game_.Present();
    while (web::NextEvent().kind != web::EventKind::kNone) {
    }
    web::Sleep(static_cast<int>(std::clamp(until - now, 1.0, static_cast<double>(kBoxWaitMs))));
  }
  game_.SetBox(nullptr);
}

}  // namespace mc
