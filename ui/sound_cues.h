#pragma once
// What the player hears: the frames' steps, refused steps and turns, the
// exit and the options screen's controls, turned into sound effects.
// Walking and turning last many frames; each of their sounds comes at its
// own gentle pace rather than once a frame.

#include "core/frame.h"
#include "core/movement.h"
#include "platform/sound.h"

namespace mc {

// At most one sound every `frames` frames while an action goes on; the
// first frame of the action sounds at once when the last sound is that
// long ago, so a tap is heard and a held key is heard at an even pace.
class Cadence {
 public:
  explicit constexpr Cadence(int frames) : frames_(frames), since_(frames) {}
  // One frame passes; true when the frame's action is to be heard.
  bool Due(bool acting);
  void Reset() { since_ = frames_; }

 private:
  int frames_;
  int since_;  // frames since the last sound
};

// The paces, in frames at 35 a second: a footstep every 12 frames is
// about three a second, a brisk walk at the 3.5 cells a second the player
// covers; the bump twice a second while the player leans on a wall; the
// turn's tick every 9 frames, about every 44 degrees.
inline constexpr int kFramesPerFootstep = 12;
inline constexpr int kFramesPerBump = 18;
inline constexpr int kFramesPerTurnTick = 9;

class SoundCues {
 public:
  explicit SoundCues(Sound& sound) : sound_(sound) {}

  void GameStarted();
  void OnFrame(const MoveReport& move, FrameEnd end);
  void LevelCompleted() { sound_.Play(SoundEffect::kChime); }
  void ControlClicked() { sound_.Play(SoundEffect::kClick); }

 private:
  Sound& sound_;
  Cadence footsteps_{kFramesPerFootstep};
  Cadence bumps_{kFramesPerBump};
  Cadence turns_{kFramesPerTurnTick};
};

}  // namespace mc
