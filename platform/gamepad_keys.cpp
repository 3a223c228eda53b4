/*
 * Maps pad buttons to the key presses and message-box answers the game already understands, using
 * one table searched in order. ToWindowKey reads the table from button to key. DpadButtonFor reads
 * it back from key to button, for the arrow entries only.
 */
#include "platform/gamepad_keys.h"

#include "platform/keys.h"

namespace mc {

namespace {

struct ButtonKey {
  PadButton button;
  PadKey key;
};

// Buttons missing from this table, such as B and X, make no window key; B still cancels message
// boxes through ToBoxAnswer.
constexpr ButtonKey kWindowKeys[] = {
    {PadButton::kDpadUp, {vk::kUp, false}},
    {PadButton::kDpadDown, {vk::kDown, false}},
    {PadButton::kDpadLeft, {vk::kLeft, false}},
    {PadButton::kDpadRight, {vk::kRight, false}},
    {PadButton::kA, {vk::kSpace, false}},
    {PadButton::kStart, {vk::kS, false}},
    {PadButton::kBack, {vk::kEscape, false}},
    {PadButton::kY, {vk::kC, false}},
    {PadButton::kLeftShoulder, {vk::kTab, true}},
    {PadButton::kRightShoulder, {vk::kTab, false}},
};

bool IsDpad(PadButton button) {
  return button == PadButton::kDpadUp || button == PadButton::kDpadDown || button == PadButton::kDpadLeft ||
         button == PadButton::kDpadRight;
}

}  // namespace

std::optional<PadKey> ToWindowKey(PadButton button) {
  // The first matching entry wins, so a button listed twice would keep its earlier key.
  for (const ButtonKey& entry : kWindowKeys)
    if (entry.button == button) return entry.key;
  return std::nullopt;
}

std::optional<PadButton> DpadButtonFor(int virtualKey) {
  for (const ButtonKey& entry : kWindowKeys)
    if (IsDpad(entry.button) && entry.key.virtual_key == virtualKey) return entry.button;
  return std::nullopt;
}

PadAnswer ToBoxAnswer(PadButton button) {
  switch (button) {
    case PadButton::kA: return PadAnswer::kAccept;
    case PadButton::kB: return PadAnswer::kCancel;
    default: return PadAnswer::kNone;
  }
}

}  // namespace mc
