// The input queue and its router, which every backend shares: presses that
// count for a frame however short, keys through the player's bindings, pads
// as keys, the order of events across a nested pump, and the one modal
// box loop that answers from the queue.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/input_router.h"
#include "platform/modal_boxes.h"
#include "platform/scripted/scripted.h"
#include "platform/widgets/dialog.h"

namespace mc {
namespace {

// Posts the events of one pump call, drains them, and answers whether the
// frame that follows sees `key` held.
struct Machine : ScriptedPlatform {
  std::vector<std::string> seen;  // what reached the window's handlers

  Machine() {
    WindowHandlers h;
    h.key_down = [this](int key, bool shift) { seen.push_back("down " + std::to_string(key) + (shift ? "+" : "")); };
    h.key_up = [this](int key) { seen.push_back("up " + std::to_string(key)); };
    h.mouse_down = [this](int x, int y) { seen.push_back("click " + std::to_string(x) + "," + std::to_string(y)); };
    h.close_requested = [this] { seen.push_back("close"); };
    window.SetHandlers(h);
  }
  bool PumpAndPoll(const std::vector<InputEvent>& events, int key) {
    for (const InputEvent& e : events) input.Post(e);
    router.Drain();
    return IsKeyHeld(router, key);
  }
};

// A press counts for the frame whose pump drains it, however short it was,
// and no longer than it is held; the player's bindings and a pad's d-pad
// count alike, and the machine's own keys hold nothing.
TEST(InputRouter, APressHoldsItsGameKeyForTheFrameThatDrainsItAtLeast) {
  KeyBindings rebound;
  ASSERT_TRUE(rebound.Bind("turn-right", "D"));
  struct Case {
    const char* name;
    std::vector<std::vector<InputEvent>> pumps;  // the events of each pump call
    int key;
    std::vector<bool> held;  // what the frame after each pump call polls
  };
  const Case cases[] = {
      {"a tap between two frames",
       {{InputEvent::KeyDown(vk::kRight), InputEvent::KeyUp(vk::kRight)}, {}},
       vk::kRight,
       {true, false}},
      {"a key held over three frames",
       {{InputEvent::KeyDown(vk::kRight)}, {}, {InputEvent::KeyDown(vk::kRight, false, false, true)},
        {InputEvent::KeyUp(vk::kRight)}},
       vk::kRight,
       {true, true, true, false}},
      {"two taps in one frame still one frame",
       {{InputEvent::KeyDown(vk::kLeft), InputEvent::KeyUp(vk::kLeft), InputEvent::KeyDown(vk::kLeft),
         InputEvent::KeyUp(vk::kLeft)},
        {}},
       vk::kLeft,
       {true, false}},
      {"the key a binding gives",
       {{InputEvent::KeyDown('D'), InputEvent::KeyUp('D')}, {}},
       vk::kRight,
       {true, false}},
      {"a key the binding moved away",
       {{InputEvent::KeyDown(vk::kRight), InputEvent::KeyUp(vk::kRight)}},
       vk::kRight,
       {false}},
      {"a tap of the d-pad",
       {{InputEvent::Pad(PadButton::kDpadUp, true), InputEvent::Pad(PadButton::kDpadUp, false)}, {}},
       vk::kUp,
       {true, false}},
      {"the volume's key",
       {{InputEvent::KeyDown(vk::kOemMinus), InputEvent::KeyUp(vk::kOemMinus)}},
       vk::kOemMinus,
       {false}},
      {"keys lost with the focus",
       {{InputEvent::KeyDown(vk::kUp)}, {}, {InputEvent::Of(InputKind::kKeysLost)}},
       vk::kUp,
       {true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Machine m;
    const bool uses_binding = std::string(c.name).find("binding") != std::string::npos;
    if (uses_binding) m.UsePlayerKeys(PlayerKeys(rebound, {}, nullptr));
    ASSERT_EQ(c.pumps.size(), c.held.size());
    for (std::size_t i = 0; i < c.pumps.size(); ++i) EXPECT_EQ(m.PumpAndPoll(c.pumps[i], c.key), c.held[i]) << i;
  }
}

// What reaches the window: the game's keys past the bindings, a pad's
// buttons as the keys they mean, clicks and closes, in the order they came,
// even when a handler pumps again (a nested game drains the rest).
TEST(InputRouter, HandlersGetTheGamesKeysInOrderAcrossANestedPump) {
  Machine m;
  WindowHandlers h = m.window.Handlers();
  const auto outer = h.key_down;
  h.key_down = [&](int key, bool shift) {
    outer(key, shift);
    if (key == vk::kS) m.router.Drain();  // the options' own game pumps
  };
  m.window.SetHandlers(h);
  for (const InputEvent& e :
       {InputEvent::KeyDown(vk::kS), InputEvent::KeyDown(vk::kOemPlus), InputEvent::Pad(PadButton::kLeftShoulder, true),
        InputEvent::Pad(PadButton::kB, true), InputEvent::Pointer(true, 3, 4), InputEvent::KeyUp(vk::kS),
        InputEvent::Of(InputKind::kCloseRequested)})
    m.input.Post(e);
  EXPECT_TRUE(m.router.Drain());
  EXPECT_EQ(m.seen, (std::vector<std::string>{"down 83", "down 9+", "click 3,4", "up 83", "close"}));
  EXPECT_FALSE(m.router.Drain());
  EXPECT_EQ(m.player_keys.Volume().level, kVolumeSteps);  // + was the volume's, already at its loudest
}

// The captured pointer's motion turns the game at its next poll, with a
// pad's right stick.
TEST(InputRouter, PointerMotionTurnsAtTheNextPoll) {
  Machine m;
  double stick = 0;
  m.router.SetPads({nullptr, [&] { return stick; }});
  m.input.Post(InputEvent::PointerTurn(75));
  m.router.Drain();
  EXPECT_EQ(m.router.PollTurn(), 37);
  stick = 1.0;
  m.input.Post(InputEvent::PointerTurn(1));
  m.router.Drain();
  EXPECT_EQ(m.router.PollTurn(), 1 + kStickTurnUnits);  // with the count left over
}

// A backend that brings one prepared batch of events into the queue each
// time a box waits.
class PreparedInput final : public InputSource {
 public:
  PreparedInput(InputQueue& queue, std::deque<std::vector<InputEvent>> batches)
      : queue_(queue), batches_(std::move(batches)) {}
  void PostArrived() override {}
  void WaitForInput(int /*ms*/) override {
    ++waits;
    if (batches_.empty()) return;
    for (const InputEvent& e : batches_.front()) queue_.Post(e);
    batches_.pop_front();
  }
  int waits = 0;

 private:
  InputQueue& queue_;
  std::deque<std::vector<InputEvent>> batches_;
};

// The one box loop: keys and pad buttons held as it opens answer nothing
// until let go, the volume's keys still work, a close answers as closing
// the box does and reaches the game after it.
TEST(ModalBoxes, AnswerFromTheQueue) {
  struct Case {
    const char* name;
    std::vector<InputEvent> before;  // handled by the game before the box
    std::vector<InputEvent> events;  // while the box is up
    int style;
    int answer;
    bool close_after = false;
    std::vector<InputEvent> waiting = {};  // queued as the box opens, not yet handled
  };
  const Case cases[] = {
      {"Y", {}, {InputEvent::KeyDown(vk::kY)}, mb::kYesNo, mb::kYes},
      {"an arrow held from play, then Enter",
       {InputEvent::KeyDown(vk::kRight)},
       {InputEvent::KeyDown(vk::kRight, false, false, true), InputEvent::KeyDown(vk::kReturn)},
       mb::kYesNo,
       mb::kYes},
      {"the held arrow let go and pressed again",
       {InputEvent::KeyDown(vk::kRight)},
       {InputEvent::KeyUp(vk::kRight), InputEvent::KeyDown(vk::kRight), InputEvent::KeyDown(vk::kReturn)},
       mb::kYesNo,
       mb::kNo},
      {"pad A held from the options",
       {InputEvent::Pad(PadButton::kA, true)},
       {InputEvent::Pad(PadButton::kA, true), InputEvent::Pad(PadButton::kB, true)},
       mb::kYesNo,
       mb::kNo},
      {"pad A", {}, {InputEvent::Pad(PadButton::kA, true)}, mb::kYesNo, mb::kYes},
      {"the volume's key, then N", {}, {InputEvent::KeyDown(vk::kOemMinus), InputEvent::KeyDown(vk::kN)}, mb::kYesNo,
       mb::kNo},
      {"a close request", {}, {InputEvent::Of(InputKind::kCloseRequested)}, mb::kOkOnly, mb::kOk, true},
      {"pad A pressed as the box opened, then B",
       {},
       {InputEvent::Pad(PadButton::kB, true)},
       mb::kYesNo,
       mb::kNo,
       false,
       {InputEvent::Pad(PadButton::kA, true)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Machine m;
    for (const InputEvent& e : c.before) m.input.Post(e);
    m.router.Drain();
    m.seen.clear();
    for (const InputEvent& e : c.waiting) m.input.Post(e);
    std::deque<std::vector<InputEvent>> batches;
    for (const InputEvent& e : c.events) batches.push_back({e});
    PreparedInput source(m.input, batches);
    ModalBoxes boxes(m.window, m.font, m.router, source);
    m.window.Show();
    EXPECT_EQ(boxes.MsgBox("Again?", c.style, ""), c.answer);
    EXPECT_EQ(source.waits, static_cast<int>(c.events.size()));  // the answer is the last event
    m.router.Drain();
    EXPECT_EQ(m.seen, c.close_after ? std::vector<std::string>{"close"} : std::vector<std::string>{});
    const bool volume = std::string(c.name).find("volume") != std::string::npos;
    EXPECT_EQ(m.player_keys.Volume().level, volume ? kVolumeSteps - 1 : kVolumeSteps);
  }
}

}  // namespace
}  // namespace mc
