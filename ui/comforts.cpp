#include "ui/comforts.h"

namespace mc {

void Comforts::GameStarted(const GameState& state, const WallPictures& walls) {
  sounds_.GameStarted();
  game_ = &state;
  explored_.Reset(state.Form.Map.Side());
  colours_ = MapColoursOf(walls);
  map_shown_ = false;
}

void Comforts::OptionsShown() {
  // The options take the screen: the map goes, and stays gone until the
  // next game, which starts from them.
  game_ = nullptr;
  map_shown_ = false;
}

void Comforts::LevelCompleted() {
  sounds_.LevelCompleted();
  game_ = nullptr;
  map_shown_ = false;
}

void Comforts::ControlClicked() { sounds_.ControlClicked(); }

void Comforts::OnFrame(const GameState& state, const MoveReport& move, FrameEnd end) {
  sounds_.OnFrame(move, end);
  if (end == FrameEnd::kPresented && game_ == &state) explored_.MarkView(state);
}

bool Comforts::ToggleMap() {
  if (!game_) return false;
  map_shown_ = !map_shown_;
  return true;
}

void Comforts::PaintMap(Surface& target) const {
  if (!map_shown_ || !game_) return;
  mc::PaintMap(target, game_->Form.Map, explored_, game_->Mod, colours_);
}

}  // namespace mc
