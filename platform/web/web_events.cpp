/*
 * Turns one queued page event into the input queue's event, or none: keys, lost keys, mouse
 * buttons, pointer turns and mapped pad buttons pass through, while stick, right-stick, mute and
 * unmapped buttons yield nothing here.
 */
#include "platform/web/web_events.h"

#include "platform/web/web_gamepads.h"

namespace mc {

std::optional<InputEvent> ToInputEvent(const web::PageEvent& e) {
  switch (e.kind) {
    case web::EventKind::kKeyDown:
      // Alt+Enter never comes here: the page takes the full screen itself.
      return InputEvent::KeyDown(e.a, e.b != 0);
    case web::EventKind::kKeyUp:
      return InputEvent::KeyUp(e.a);
    case web::EventKind::kKeysLost:
      return InputEvent::Of(InputKind::kKeysLost);
    case web::EventKind::kMouseDown:
    case web::EventKind::kMouseUp:
      // Press and release share one constructor; the first argument tells them apart, and a and b
      // carry the position.
      return InputEvent::Pointer(e.kind == web::EventKind::kMouseDown, e.a, e.b);
    case web::EventKind::kPointerMove:
      return InputEvent::PointerTurn(e.a);
    case web::EventKind::kPadButton:
      if (const auto button = StandardPadButton(e.a)) return InputEvent::Pad(*button, e.b != 0);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace mc
