#pragma once
// The game's one window: its controls and picture surfaces, the options
// screen, and the handlers that carry the game from start-up through the
// title and options screens into play and out again.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/level.h"
#include "core/render.h"
#include "display/screen_res.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "platform/widgets/toolkit.h"
#include "ui/comforts.h"
#include "ui/records.h"

namespace mc {

// Pictures built into the game.
struct BuiltinPictures {
  Picture title;            // 640 x 480: the window's background until the options show
  Picture view_background;  // 320 x 240: PB's background
};

// Games inside games: Start during play runs a whole game inside the
// running one's frame, and each costs the stack of one game loop (about
// 1.3 KB on the desktop, more under the sanitizers and in the browser's
// Asyncify stack of 256 KB). A nested game holds its player until its
// level is done, so 32 are already 32 levels to finish before the first
// comes back, more than anyone plays; they take about 64 KB at most, a
// quarter of the browser's stack and far below the desktop's 8 MB or even
// a tight 256 KB limit, which ran out past 200.
inline constexpr int kMaxNestedGames = 32;

// Texts the game shows.
namespace text {
inline constexpr const char* kDesignCaption = "Mazecaster";
inline constexpr const char* kPrompt = "Press 'S' to begin";
inline constexpr const char* kQuestionBefore = "Well done, you have completed level ";
inline constexpr const char* kQuestionAfter =
    ". Do want to play again? Click 'Yes' to pick another level and play again, or click 'No' to exit the game.";
inline constexpr const char* kQuestionTitle = "Level Complete";
inline constexpr const char* kThanksTitle = "Thanks 4 Playing!";
inline constexpr const char* kFarewell =
    "Thank you for playing Mazecaster! We hope you enjoyed finding your way out of the mazes.";
inline constexpr const char* kEarlyVersionFarewell =
    "Thank you for trying this early version of Mazecaster! We hope you enjoyed finding your way "
    "through the mazes, and that you will come back to take on the rest of them.";
// A moment in the corner of the screen after C.
inline constexpr const char* kSavedPicture = "Saved Pic.bmp";
inline constexpr const char* kRevertTitle = "Reverting to original screen res";
// Around the number of games running.
inline constexpr const char* kTooDeepBefore = "The game cannot start another game here: ";
inline constexpr const char* kTooDeepAfter =
    " games are already running, each inside the one before. Finish this one (walk to its exit) and start the "
    "next from there.";
inline constexpr const char* kRevertText =
    "The game will now attempt to revert back to your original screen resolution, however, it is not "
    "always successful so you may have to do this manually.";
}  // namespace text

// A game started at once, without the title or the options screen, as if
// the options had been chosen and Start clicked: the level editor's Play.
struct FirstGame {
  std::string level_path;  // the level picture to play
  bool wierd = false;      // the Wierd texture set instead of Real
  bool collision = false;
};

class SmoothMotion;

class GForm {
 public:
  GForm(const Platform& platform, BuiltinPictures pictures);
  GForm(const GForm&) = delete;
  GForm& operator=(const GForm&) = delete;

  // Handlers and methods of the window.
  void Form_Load();
  void DoOptions();
  void LevelO_Click(int index);
  void cmdStart_Click();
  void Form_KeyDown(int keyCode, int shift);
  void Form_KeyUp(int keyCode, int shift);
  void Form_Unload();
  void MainLoop();
  Expected<void, LevelLoadError> LoadLevel();

  // True once the game is over: every loop, however deeply nested, returns.
  bool Ending() const { return ending_; }

  GameState& State() { return *state_; }
  const GameState& State() const { return *state_; }
  // The texture set the options screen has chosen: "Real" or "Wierd", the
  // name of its folder.
  std::string TextureSet() const;
  // Runs when a game starts, its level and pictures loaded: a demo notes
  // the level, the texture set and the collision setting.
  void SetStartListener(std::function<void()> listener) { start_listener_ = std::move(listener); }
  // Sees each frame's view (PB) as the frame hands it to the presenter: a
  // demo's checkpoints are the frames' own views, whatever the screen shows.
  void SetViewListener(std::function<void(const Surface& view)> listener) { view_listener_ = std::move(listener); }
  // Start-up goes straight into this game instead of the title; once it is
  // over the game carries on as after any other (Yes shows the options).
  void PlayFirst(FirstGame game) { first_game_ = std::move(game); }
  // Keeps the player's records: each level finished is compared with its
  // record, shown at the end, and written. None (a demo): no records.
  void KeepRecords(RecordBook* records) { records_ = records; }
  ControlSet& Controls() { return controls_; }
  const ControlSet& Controls() const { return controls_; }
  ScreenRes& Res() { return screen_res_; }
  const Comforts& Extras() const { return comforts_; }
  // The hint that shows the map names this key, the one the player bound.
  void NameMapKey(const std::string& key) { comforts_.NameMapKey(key); }

  // Controls, by the names players never see.
  int LevelF = kNoControl, Label2 = kNoControl, CollisionF = kNoControl, Label3 = kNoControl,
      CollisionO = kNoControl, StyleF = kNoControl, Label1 = kNoControl, RealO = kNoControl,
      WierdO = kNoControl, cmdStart = kNoControl;
  std::array<int, 11> LevelO{};  // LevelO(1) .. LevelO(10); index 0 unused

  // The hidden picture surfaces.
  Surface PB;
  Surface LevelPic;
  WallPictures WallPic;

 private:
  void BuildControls();
  int AddControl(Control control, int left, int top, int width, int height);
  void TitleLoop();
  void StartFirstGame();
  // Pumps `count` times counting with LoopIndex; false once the game is over.
  bool PumpCounted(int count);
  // The picture at `path`; when it cannot be loaded, a box has told the
  // player which file and why.
  Expected<Picture, FileError> LoadPicture(const std::string& path);
  void ShowOptionControls();
  void Quit();
  void Screenshot();
  // Holds the pointer for turning while the player plays and chose mouse
  // turning: not under the options screen or the map.
  void HoldPointerWhilePlaying();
  // Hands the frame's view to the presenter, with smooth motion's pictures
  // between frames when there is any.
  void ShowView(SmoothMotion* smooth);
  void EndGame();
  void OnKeyDown(int virtualKey, bool shift);

  Platform platform_;
  BuiltinPictures pictures_;
  std::unique_ptr<GameState> state_;
  ControlSet controls_;
  ScreenRes screen_res_;
  Comforts comforts_;
  bool ending_ = false;
  // Games running, each inside the one before (0 on the title and options
  // screens before the first Start).
  int games_running_ = 0;
  // Games started in this run, nested or not: a game ended by the state a
  // game inside it left knows it from this count.
  long games_started_ = 0;
  std::function<void()> start_listener_;
  std::function<void(const Surface&)> view_listener_;
  std::optional<FirstGame> first_game_;
  RecordBook* records_ = nullptr;
  // The record name of each game running, innermost last.
  std::vector<std::string> record_names_;
};

}  // namespace mc
