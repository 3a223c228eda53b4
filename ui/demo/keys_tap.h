#pragma once
// The held keys the game polls (h VK WORD) and, with mouse turning, how
// far the pointer turned (t UNITS): written as the keyboard and the
// pointer answer, or answered from the demo.

#include "platform/keys.h"
#include "ui/demo/tap.h"

namespace mc::demo {

class RecordingKeys final : public KeyState {
 public:
  RecordingKeys(KeyState& keys, DemoOut& out) : keys_(keys), out_(out) {}
  std::int16_t GetKeyState(int virtualKey) override;
  int PollTurn() override;

 private:
  KeyState& keys_;
  DemoOut& out_;
};

class ReplayingKeys final : public KeyState {
 public:
  explicit ReplayingKeys(DemoFeed& feed) : feed_(feed) {}
  std::int16_t GetKeyState(int virtualKey) override;
  int PollTurn() override;

 private:
  DemoFeed& feed_;
};

}  // namespace mc::demo
