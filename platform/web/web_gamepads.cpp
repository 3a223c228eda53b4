/*
 * Maps the standard mapping's button indices to the game's pad buttons and keeps what the pads
 * hold, fed one page event at a time through WebPads::Apply. kStandard is the one table both
 * StandardPadButton and HoldsArrow read, so a d-pad button counts as an arrow only where that
 * table names it.
 */
#include "platform/web/web_gamepads.h"

#include <algorithm>
#include <array>

namespace mc {

namespace {

// Indexed by standard button index; nullopt marks buttons the game gives no meaning, so
// StandardPadButton yields none for them.
constexpr std::array<std::optional<PadButton>, kStandardPadButtons> kStandard = {
    PadButton::kA,      PadButton::kB,          PadButton::kX,      PadButton::kY,
    PadButton::kLeftShoulder, PadButton::kRightShoulder,
    std::nullopt,       std::nullopt,           // the triggers
    PadButton::kBack,   PadButton::kStart,
    std::nullopt,       std::nullopt,           // the sticks' clicks
    PadButton::kDpadUp, PadButton::kDpadDown,   PadButton::kDpadLeft, PadButton::kDpadRight,
    std::nullopt,                               // home: the browser's or the system's
};

// The page reports the stick's directions in the d-pad's order.
constexpr std::array<PadButton, 4> kStickDirections = {PadButton::kDpadUp, PadButton::kDpadDown, PadButton::kDpadLeft,
                                                       PadButton::kDpadRight};

// Guards every index from the page: a negative int is refused before the cast, where -1 would wrap
// to the largest size_t.
bool InRange(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

}  // namespace

std::optional<PadButton> StandardPadButton(int index) {
  return InRange(index, kStandard.size()) ? kStandard[static_cast<std::size_t>(index)] : std::nullopt;
}

std::optional<PadKey> WindowKeyOf(const web::PageEvent& event) {
  if (event.kind != web::EventKind::kPadButton) return std::nullopt;
  const std::optional<PadButton> button = StandardPadButton(event.a);
  return button ? ToWindowKey(*button) : std::nullopt;
}

// Events whose index is out of range are dropped; the right stick is clamped so RightStickShare
// stays within -1 to 1, e.g. 1500 is kept as 1000 and read as 1.0.
void WebPads::Apply(const web::PageEvent& event) {
  if (event.kind == web::EventKind::kPadButton && InRange(event.a, buttons_.size()))
    buttons_.set(static_cast<std::size_t>(event.a), event.b != 0);
  else if (event.kind == web::EventKind::kPadStick && InRange(event.a, stick_.size()))
    stick_.set(static_cast<std::size_t>(event.a), event.b != 0);
  else if (event.kind == web::EventKind::kRightStick)
    right_x_ = std::clamp(event.a, -1000, 1000);
}

bool WebPads::Held(int standardIndex) const {
  return InRange(standardIndex, buttons_.size()) && buttons_.test(static_cast<std::size_t>(standardIndex));
}

// Checks both tables: if DpadButtonFor gives kDpadUp, the arrow is held when standard button 12 or
// stick direction 0 is set.
bool WebPads::HoldsArrow(int virtualKey) const {
  const std::optional<PadButton> dpad = DpadButtonFor(virtualKey);
  if (!dpad) return false;
  for (std::size_t i = 0; i < kStandard.size(); ++i)
    if (kStandard[i] == dpad && buttons_.test(i)) return true;
  for (std::size_t i = 0; i < kStickDirections.size(); ++i)
    if (kStickDirections[i] == *dpad && stick_.test(i)) return true;
  return false;
}

}  // namespace mc
