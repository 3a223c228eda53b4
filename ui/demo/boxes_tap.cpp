#include "ui/demo/boxes_tap.h"

namespace mc::demo {

int RecordingBoxes::MsgBox(const std::string& text, int style, const std::string& title) {
  out_.Write(game_.Now());
  const WaitClock::Clock::time_point start = WaitClock::Clock::now();
  const int answer = boxes_.MsgBox(text, style, title);
  out_.Write(Box{answer, clock_.MillisecondsSince(start)});
  return answer;
}

int ReplayingBoxes::MsgBox(const std::string& text, int style, const std::string& title) {
  titles_.push_back(title);
  if (feed_.Stopped()) {
    if (paced_) return boxes_.MsgBox(text, style, title);
    // Nobody to answer at full speed: the answer that closes the box.
    return (style & mb::kButtonsMask) == mb::kYesNo ? mb::kNo : mb::kOk;
  }
  const std::string wanted = "the game showed the box " + InQuotes(title.empty() ? std::string(kGameName) : title);
  // The recorder writes the game's state before every box: a demo
  // without it cannot show that it replays as it was recorded.
  const Entry state = feed_.Next(wanted);
  const auto* checkpoint = std::get_if<Checkpoint>(&state.record);
  if (!checkpoint)
    feed_.Diverge(wanted + ", where the demo has " + Quoted(state) + " instead of the game's state before a box");
  VerifyCheckpoint(*checkpoint);
  const Box box = feed_.Expect<Box>(wanted);
  // Only what a player could have answered: a demo's Cancel to a Yes/No
  // question would lead the game where no player can.
  if (!mb::IsAnswerOf(style, box.answer))
    feed_.Diverge(wanted + ", where the demo answers " + std::to_string(box.answer) + ", not one of its buttons (" +
                  ((style & mb::kButtonsMask) == mb::kYesNo ? "Yes 6 or No 7" : "OK 1") + ")");
  if (paced_ && shown_) shown_->ShowForReplay(text, style, title, box.ms);
  return box.answer;
}

void ReplayingBoxes::VerifyCheckpoint(const Checkpoint& recorded) const {
  if (!game_.Attached()) return;
  const Checkpoint now = game_.Now();
  if (now.frame != recorded.frame || now.x != recorded.x || now.y != recorded.y || now.angle != recorded.angle)
    feed_.Diverge("the game stands at " + FormatRecord(now) + ", where the demo has " + FormatRecord(recorded));
  if (now.crc != recorded.crc)
    feed_.Diverge("the view differs from the recorded one (CRC-32 " + Hex(now.crc) + ", the demo's " +
                  Hex(recorded.crc) + ")");
}

}  // namespace mc::demo
