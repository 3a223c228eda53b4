/*
 * Ties the map, the hint and the level-end record to one game. GameStarted points the object at a
 * GameState, resets the explored cells to its map's side and arms the hint. OptionsShown and
 * LevelCompleted drop that pointer. OnFrame passes every frame to the sound cues, but marks the
 * view and counts the hint down only on drawn frames of the tied game. The paint methods draw
 * nothing when no game is tied or there is nothing to show.
 */
#include "ui/comforts.h"

namespace mc {

void Comforts::GameStarted(const GameState& state, const WallPictures& walls) {
  sounds_.GameStarted();
  game_ = &state;
  explored_.Reset(state.Form.Map.Side());
  colours_ = MapColoursOf(walls);
  map_shown_ = false;
  hint_frames_left_ = kMapHintFrames;
}

void Comforts::OptionsShown() {
  // The options take the screen: the map goes, and stays gone until the
  // next game, which starts from them.
  game_ = nullptr;
  map_shown_ = false;
  hint_frames_left_ = 0;
}

void Comforts::LevelCompleted() {
  sounds_.LevelCompleted();
  game_ = nullptr;
  map_shown_ = false;
  hint_frames_left_ = 0;
}

void Comforts::ControlClicked() { sounds_.ControlClicked(); }

void Comforts::OnFrame(const GameState& state, const MoveReport& move, FrameEnd end) {
  sounds_.OnFrame(move, end);
  // The pointer test keeps frames of any other GameState from marking this game's explored cells
  // or using up its hint.
  if (end != FrameEnd::kDrawn || game_ != &state) return;
  explored_.MarkView(state);
  if (hint_frames_left_ > 0) --hint_frames_left_;
}

bool Comforts::ToggleMap() {
  if (!game_) return false;
  map_shown_ = !map_shown_;
  hint_frames_left_ = 0;  // found: the hint has done its work
  return true;
}

void Comforts::PaintMap(Surface& target) const {
  if (!map_shown_ || !game_) return;
  mc::PaintMap(target, game_->Form.Map, explored_, game_->Mod, colours_);
}

void Comforts::PaintHint(Surface& target, const Font& font) const {
  if (!HintShown()) return;
  PaintPlate(target, font, Corner::kBottomLeft, hint_, MakePixel(255, 220, 40));
}

void Comforts::PaintRecord(Surface& target, const Font& font) const {
  if (record_.empty()) return;
  PaintPlate(target, font, Corner::kTopLeft, record_, MakePixel(120, 255, 120));
}

}  // namespace mc
