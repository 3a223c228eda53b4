/*
 * Shows message boxes inside the game's own window and answers them from the input queue. MsgBox
 * gives the pointer back, paints a MessageDialog onto a canvas the window shows as its box, then
 * takes queued events one by one, waiting on the InputSource when none is queued, until the dialog
 * returns an answer. Keys and pad buttons already down when the box opens are noted first, so they
 * cannot answer it. ShowForReplay shows a box for a set time and ignores everything but a close
 * request. Both remove the box before they re-post a close request to the queue.
 */
#include "platform/modal_boxes.h"

#include <algorithm>
#include <bitset>
#include <chrono>
#include <cstdio>
#include <optional>

#include "platform/surface.h"
#include "platform/widgets/dialog.h"

namespace mc {

namespace {

// One bit per key code; key_bit clamps any code outside 0 to 255 onto the end bits, so the bitsets
// are never indexed out of range.
constexpr int kKeyCodes = 256;

}  // namespace

int ModalBoxes::MsgBox(const std::string& text, int style, const std::string& title) {
  // A box is answered with the pointer too: the player's again until play
  // takes it back.
  window_.CapturePointer(false);
  MessageDialog dialog(font_, text, style, title);
  if (source_.WindowGone()) {
    // No window left to show it in: the words still reach the player.
    std::fprintf(stderr, "%s: %s\n", dialog.Caption().c_str(), text.c_str());
    return dialog.CloseAnswer();
  }
  const auto key_bit = [](int key) { return static_cast<std::size_t>(std::clamp(key, 0, kKeyCodes - 1)); };
  std::bitset<kKeyCodes> held;
  for (int k = 1; k < kKeyCodes; ++k) held.set(static_cast<std::size_t>(k), router_.KeyHeld(k));
  std::bitset<std::size(kPadButtons)> held_on_pad;
  for (const PadButton b : kPadButtons) held_on_pad.set(static_cast<std::size_t>(b), router_.PadButtonHeld(b));
  // Native events that have already arrived are queued first, so a press that came just before the
  // box still counts as held.
  source_.PostArrived();
  // These events are only read here; the loop below takes them later, and a key already marked
  // held is then ignored.
  for (const InputEvent& e : router_.Queue().Waiting()) {
    if (e.kind == InputKind::kKeyDown) held.set(key_bit(e.key));
    if (e.kind == InputKind::kPadButton && e.down) held_on_pad.set(static_cast<std::size_t>(e.button));
  }

  Surface canvas(dialog.Width(), dialog.Height());
  dialog.Paint(canvas);
  window_.SetBox(&canvas, dialog.Caption());
  std::optional<int> answer;
  bool close_requested = false;
  while (!answer) {
    if (window_.NeedsPresent()) window_.Present();
    const std::optional<InputEvent> e = router_.Queue().Take();
    if (!e) {
      // Nothing queued: wait up to kBoxWaitMs, then present and look again.
      source_.WaitForInput(kBoxWaitMs);
      continue;
    }
    router_.Follow(*e);
    // Pointer positions are in window coordinates; taking away the box's origin turns them into
    // the dialog's own.
    const WindowDrawing::Point at = window_.BoxOrigin();
    switch (e->kind) {
      case InputKind::kKeyUp:
        held.reset(key_bit(e->key));
        break;
      case InputKind::kKeysLost:
        held.reset();
        break;
      case InputKind::kKeyDown:
        // Volume keys are handled first, so they work even while they were held when the box
        // opened.
        if (router_.Player().VolumeKeyDown(e->Chord())) break;
        // A repeat, a code of 0 or less, or a key still down from before the box answers nothing;
        // only its key up clears the bit, after which a fresh press counts.
        if (e->repeat || e->key <= 0 || held.test(key_bit(e->key))) break;
        answer = dialog.KeyDown(e->key, e->shift);
        break;
      case InputKind::kPadButton: {
        const auto bit = static_cast<std::size_t>(e->button);
        // A release, or a button that was down when the box opened, only updates the held state,
        // so that button's next press can answer.
        if (!e->down || held_on_pad.test(bit)) {
          held_on_pad.set(bit, e->down);
          break;
        }
        const PadAnswer pad = ToBoxAnswer(e->button);
        if (pad == PadAnswer::kAccept) answer = dialog.AcceptAnswer();
        if (pad == PadAnswer::kCancel) answer = dialog.CloseAnswer();
        break;
      }
      case InputKind::kPointerDown:
        dialog.MouseDown(e->x - at.x, e->y - at.y);
        break;
      case InputKind::kPointerUp:
        // The answer comes on release; MouseDown only changes what the dialog shows.
        answer = dialog.MouseUp(e->x - at.x, e->y - at.y);
        break;
      case InputKind::kCloseRequested:
        close_requested = true;
        answer = dialog.CloseAnswer();
        break;
      default:
        // Skips the repaint below.
        continue;  // nothing on the box changed
    }
    dialog.Paint(canvas);
    window_.MarkDirty();
  }
  window_.SetBox(nullptr);
  // The box is gone first, so the game sees the close request as its own.
  if (close_requested) router_.Queue().Post(InputEvent::Of(InputKind::kCloseRequested));
  return *answer;
}

void ModalBoxes::ShowForReplay(const std::string& text, int style, const std::string& title, long ms) {
  if (source_.WindowGone()) return;
  MessageDialog dialog(font_, text, style, title);
  Surface canvas(dialog.Width(), dialog.Height());
  dialog.Paint(canvas);
  window_.SetBox(&canvas, dialog.Caption());
  using Clock = std::chrono::steady_clock;
  // A negative time counts as zero: the loop never runs and the box is removed at once.
  const Clock::time_point until = Clock::now() + std::chrono::milliseconds(std::max(0L, ms));
  bool close_requested = false;
  while (!close_requested && Clock::now() < until) {
    if (window_.NeedsPresent()) window_.Present();
    const std::optional<InputEvent> e = router_.Queue().Take();
    if (!e) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
      // Waits for what is left of the time, rounded up and kept between 1 and kBoxWaitMs ms: 250
      // ms left waits 100, 0.4 ms left waits 1.
      source_.WaitForInput(static_cast<int>(std::clamp<long long>(left, 1, kBoxWaitMs)));
      continue;
    }
    router_.Follow(*e);
    close_requested = e->kind == InputKind::kCloseRequested;
  }
  window_.SetBox(nullptr);
  if (close_requested) router_.Queue().Post(InputEvent::Of(InputKind::kCloseRequested));
}

}  // namespace mc
