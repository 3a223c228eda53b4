#include "ui/comforts.h"

namespace mc {

void Comforts::GameStarted(const GameState& /*state*/) { sounds_.GameStarted(); }

void Comforts::OptionsShown() {}

void Comforts::LevelCompleted() { sounds_.LevelCompleted(); }

void Comforts::ControlClicked() { sounds_.ControlClicked(); }

void Comforts::OnFrame(const GameState& /*state*/, const MoveReport& move, FrameEnd end) {
  sounds_.OnFrame(move, end);
}

}  // namespace mc
