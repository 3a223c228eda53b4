#include "ui/comforts.h"

namespace mc {

void Comforts::GameStarted(const GameState& /*state*/) {}

void Comforts::OptionsShown() {}

void Comforts::LevelCompleted() {}

void Comforts::OnFrame(const GameState& /*state*/, const MoveReport& /*move*/, FrameEnd /*end*/) {}

}  // namespace mc
