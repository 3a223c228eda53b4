#include "ui/demo/demo_player.h"

namespace mc::demo {

DemoPlayer::DemoPlayer(const Platform& inner, DemoReader reader, DemoOutline outline, PlayOptions options)
    : reader_(std::move(reader)),
      name_(std::move(options.name)),
      choices_(outline.choices),
      chosen_(outline.chosen),
      events_(inner.window, inner.pump, *this, game_, std::move(outline.timed_ends), options.paced),
      keys_(*this),
      boxes_(inner.boxes, *this, game_, options.paced, options.boxes),
      files_(inner.files, *this),
      modes_(*this),
      services_(inner.With(events_).With(keys_).With(boxes_).With(files_).With(modes_)) {}

void DemoPlayer::Attach(GForm& form) {
  game_.Attach(form);
  // The recorded player's choices, never the watcher's: they are part of
  // the game the demo holds.
  form.State().Choices = choices_;
  if (chosen_) Expect<Chosen>("the game took the player's choices it began with");
  form.SetStartListener([this] {
    if (stopped_) return;
    const Start now = game_.StartNow();
    Expect<Start>("the game started " + FormatRecord(now), [&now](const Start& start) {
      return start.level == now.level && start.set == now.set && start.collision == now.collision;
    });
  });
}

void DemoPlayer::Finish() {
  if (stopped_) return;
  Expect<End>("the game ended");
}

Entry DemoPlayer::Next(const std::string& wanted) {
  auto next = reader_.Next();
  // The demo was read whole before the game started; an error now means
  // the file changed since, or cannot be read any more.
  if (!next) Diverge(next.error());
  if (!*next) {
    const std::string where = reader_.CutInALine() ? " (its last line is cut off)" : "";
    Diverge(wanted + ", but the demo ends before that: it was cut short" + where + " or belongs to another game");
  }
  line_ = (*next)->line;
  return std::move(**next);
}

void DemoPlayer::Diverge(const std::string& why) {
  const std::string where = Where();
  stopped_ = diverged_ = true;
  // Unwinds every nested loop of the game to RunGame's one catch.
  throw Divergence(name_ + ": " + where + ": " + why);
}

std::string DemoPlayer::Where() const {
  return "frame " + std::to_string(game_.Frame()) + " (line " + std::to_string(line_) + " of the demo)";
}

}  // namespace mc::demo
