#include "ui/sound_cues.h"

namespace mc {

bool Cadence::Due(bool acting) {
  if (since_ < frames_) ++since_;
  if (!acting || since_ < frames_) return false;
  since_ = 0;
  return true;
}

void SoundCues::GameStarted() {
  footsteps_.Reset();
  bumps_.Reset();
  turns_.Reset();
}

void SoundCues::OnFrame(const MoveReport& move, FrameEnd end) {
  // The frame that reaches the exit is heard as the chime alone.
  if (end == FrameEnd::kLevelEnded) return;
  // A step the wall refused is a bump, not a footstep.
  if (footsteps_.Due(move.steps > move.refused_steps)) sound_.Play(SoundEffect::kFootstep);
  if (bumps_.Due(move.refused_steps > 0)) sound_.Play(SoundEffect::kBump);
  if (turns_.Due(move.turns > 0)) sound_.Play(SoundEffect::kTurn);
}

}  // namespace mc
