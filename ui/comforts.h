#pragma once
// What the game offers that its original did not: a map of where the player
// has been, and sound. Both follow the game through the frames and the
// form's own events, and neither changes a frame, the view picture or a
// screenshot.

#include "core/frame.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "ui/sound_cues.h"

namespace mc {

class Comforts final : public FrameObserver {
 public:
  explicit Comforts(const Platform& platform) : platform_(platform) {}
  Comforts(const Comforts&) = delete;
  Comforts& operator=(const Comforts&) = delete;

  // A game starts on a freshly loaded level.
  void GameStarted(const GameState& state);
  // The options screen shows (S), over the title or over a game.
  void OptionsShown();
  // The question at the end of a level is about to show.
  void LevelCompleted();
  // A control of the options screen was clicked.
  void ControlClicked();

  void OnFrame(const GameState& state, const MoveReport& move, FrameEnd end) override;

 private:
  const Platform& platform_;
  SoundCues sounds_{platform_.sound};
};

}  // namespace mc
