#include "ui/demo/demo_recorder.h"

#include <utility>

#include "ui/setting_table.h"

namespace mc::demo {

DemoRecorder::DemoRecorder(const Platform& inner, DemoWriter writer, RecordOptions options)
    : writer_(std::move(writer)),
      real_boxes_(inner.boxes),
      clock_(options.fixed_wait_ms),
      events_(inner.window, inner.pump, *this, clock_, game_),
      keys_(inner.keys, *this),
      boxes_(inner.boxes, *this, clock_, game_),
      files_(inner.files, *this),
      modes_(inner.modes, *this),
      services_(inner.With(events_).With(keys_).With(boxes_).With(files_).With(modes_)) {}

void DemoRecorder::Attach(GForm& form) {
  game_.Attach(form);
  // A replay plays with the recorded player's choices, whatever its
  // watcher chose; a player who chose neither leaves the demo as it was.
  const PlayerChoices& choices = form.State().Choices;
  if (!ChoiceNames(choices).empty()) Write(Chosen{choices});
  form.SetStartListener([this] { Write(game_.StartNow()); });
}

void DemoRecorder::Write(const Record& record) {
  writer_.Write(record);
  if (writer_.Failure().empty() || failure_told_) return;
  // A full disk, most likely. The session is the player's to keep or end;
  // the demo stops here either way, and replays up to here.
  failure_told_ = true;
  const int answer = real_boxes_.MsgBox(
      "The game cannot record this session any more: " + writer_.Failure() +
          ".\nThe demo ends here. Click 'Yes' to play on without recording, or 'No' to end the game.",
      mb::kYesNo + mb::kQuestion, "");
  end_wanted_ = answer != mb::kYes;
}

bool DemoRecorder::EndWanted() { return std::exchange(end_wanted_, false); }

void DemoRecorder::Finish() {
  Write(End{});
  writer_.Flush();
}

}  // namespace mc::demo
