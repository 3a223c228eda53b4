#include "ui/comforts.h"

#include <algorithm>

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
  if (end != FrameEnd::kPresented || game_ != &state) return;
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
  // Bottom left, on a dark plate so it reads over any wall or floor.
  constexpr int kMargin = 8, kPadding = 4;
  const int width = font.TextWidth(kMapHint) + 2 * kPadding, height = font.LineHeight() + 2 * kPadding;
  const int left = kMargin, top = target.Height() - kMargin - height;
  for (int y = std::max(0, top); y < std::min(target.Height(), top + height); ++y)
    for (int x = std::max(0, left); x < std::min(target.Width(), left + width); ++x) target.Row(y)[x] = MakePixel(16, 16, 20);
  font.DrawText(target, left + kPadding, top + kPadding, kMapHint, MakePixel(255, 220, 40),
                {left, top, width, height});
}

}  // namespace mc
