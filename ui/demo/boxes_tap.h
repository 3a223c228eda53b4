#pragma once
// Message boxes (v, then b): before each box a recording writes the game's
// state (frame, position, angle, the last view's CRC), then the answer and
// how long the box stood. A replay checks the state, which catches a game
// that drifted from its demo since the last box, and answers as recorded.

#include <string>
#include <vector>

#include "platform/message_boxes.h"
#include "platform/replay_boxes.h"
#include "ui/demo/demo_session.h"
#include "ui/demo/tap.h"

namespace mc::demo {

class RecordingBoxes final : public MessageBoxes {
 public:
  RecordingBoxes(MessageBoxes& boxes, DemoOut& out, const WaitClock& clock, const WatchedGame& game)
      : boxes_(boxes), out_(out), clock_(clock), game_(game) {}
  int MsgBox(const std::string& text, int style, const std::string& title) override;

 private:
  MessageBoxes& boxes_;
  DemoOut& out_;
  const WaitClock& clock_;
  const WatchedGame& game_;
};

class ReplayingBoxes final : public MessageBoxes {
 public:
  // `boxes` answers once the replay has stopped, in a paced replay;
  // `shown`, when given, shows a paced replay's boxes as long as they stood.
  ReplayingBoxes(MessageBoxes& boxes, DemoFeed& feed, const WatchedGame& game, bool paced, ReplayBoxes* shown)
      : boxes_(boxes), feed_(feed), game_(game), paced_(paced), shown_(shown) {}
  int MsgBox(const std::string& text, int style, const std::string& title) override;

  // The titles of the boxes the game showed, in order ("" for the game's name).
  const std::vector<std::string>& Titles() const { return titles_; }

 private:
  void VerifyCheckpoint(const Checkpoint& recorded) const;

  MessageBoxes& boxes_;
  DemoFeed& feed_;
  const WatchedGame& game_;
  bool paced_;
  ReplayBoxes* shown_;
  std::vector<std::string> titles_;
};

}  // namespace mc::demo
