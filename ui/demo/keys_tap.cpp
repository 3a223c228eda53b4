/*
 * Recording, each key poll and pointer turn is written with the real answer. Replaying, each is
 * answered from the demo's next record, and a poll only if it names the same key.
 */
#include "ui/demo/keys_tap.h"

namespace mc::demo {

std::int16_t RecordingKeys::GetKeyState(int virtualKey) {
  const std::int16_t word = keys_.GetKeyState(virtualKey);
  out_.Write(Poll{virtualKey, word});
  return word;
}

int RecordingKeys::PollTurn() {
  const int units = keys_.PollTurn();
  out_.Write(Turned{units});
  return units;
}

std::int16_t ReplayingKeys::GetKeyState(int virtualKey) {
  // Once stopped, keys read as not held and the pointer as unturned.
  if (feed_.Stopped()) return 0;
  const Poll poll = feed_.Expect<Poll>("the game asked whether key " + std::to_string(virtualKey) + " is held",
                                       [virtualKey](const Poll& p) { return p.key == virtualKey; });
  return static_cast<std::int16_t>(poll.word);
}

int ReplayingKeys::PollTurn() {
  if (feed_.Stopped()) return 0;
  return static_cast<int>(feed_.Expect<Turned>("the game asked how far the pointer turned").units);
}

}  // namespace mc::demo
