#pragma once
// What the game offers that its original did not: a map of where the player
// has been, and sound. Both follow the game through the frames and the
// form's own events, and neither changes a frame, the view picture or a
// screenshot.

#include <string>

#include "core/explored.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "platform/font.h"
#include "platform/frame_pacer.h"
#include "platform/platform.h"
#include "ui/map_view.h"
#include "ui/sound_cues.h"

namespace mc {

// The hint's words, and how long it stands: five seconds at the game's own
// pace, counted in frames so a replay shows it as the session did.
inline constexpr const char* kMapHintWords = " shows the map";
inline constexpr const char* kMapHint = "M shows the map";
inline constexpr int kMapHintFrames = 5 * kDefaultFramesPerSecond;

class Comforts final : public FrameObserver {
 public:
  explicit Comforts(const Platform& platform) : sounds_(platform.sound) {}
  Comforts(const Comforts&) = delete;
  Comforts& operator=(const Comforts&) = delete;

  // A game starts on a freshly loaded level with these wall pictures.
  void GameStarted(const GameState& state, const WallPictures& walls);
  // The options screen shows (S), over the title or over a game.
  void OptionsShown();
  // The question at the end of a level is about to show.
  void LevelCompleted();
  // A control of the options screen was clicked.
  void ControlClicked();

  void OnFrame(const GameState& state, const MoveReport& move, FrameEnd end) override;

  // M: shows or hides the map while a game is played; true when that
  // changed what the window shows.
  bool ToggleMap();
  bool MapShown() const { return map_shown_; }
  // Paints the map over the window's picture, when it is shown.
  void PaintMap(Surface& target) const;

  // The first seconds of a game: one line in the window's corner says that
  // M shows the map, until the player uses it or the time is up.
  bool HintShown() const { return game_ && hint_frames_left_ > 0 && !map_shown_; }
  void PaintHint(Surface& target, const Font& font) const;
  const std::string& Hint() const { return hint_; }
  // The hint names this key instead of M: the player bound the map to it.
  void NameMapKey(const std::string& key) { hint_ = key + kMapHintWords; }

  // The end of a level: the frames it took and the record, in the window's
  // top left corner while the game asks its question.
  void ShowRecord(std::string text) { record_ = std::move(text); }
  void HideRecord() { record_.clear(); }
  bool RecordShown() const { return !record_.empty(); }
  const std::string& RecordText() const { return record_; }
  void PaintRecord(Surface& target, const Font& font) const;

 private:
  SoundCues sounds_;
  const GameState* game_ = nullptr;  // the game being played, between its start and its end
  ExploredCells explored_;
  MapColours colours_{};
  bool map_shown_ = false;
  int hint_frames_left_ = 0;
  std::string hint_ = kMapHint;
  std::string record_;
};

}  // namespace mc
