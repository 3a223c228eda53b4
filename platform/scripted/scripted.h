#pragma once
// Backends with no display: keys held by the test, events queued by the
// test or scheduled for a given pump call (the window's input among them
// goes through the same input queue and router as a player's), message boxes answered from a
// prepared list, and a record of everything the game showed.

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/input_router.h"
#include "platform/platform.h"
#include "platform/player_keys.h"
#include "platform/pointer_turn.h"
#include "platform/presenter.h"
#include "platform/surface.h"
#include "platform/window_drawing.h"

namespace mc {

class ScriptedKeys final : public KeyState {
 public:
  void Hold(int key) { held_.insert(key); }
  void Release(int key) { held_.erase(key); }
  void ReleaseAll() { held_.clear(); }
  // Keys held for each of the coming polls of a key, one set a poll; once the
  // script runs out, the keys given by Hold stay in force.
  void ScriptPolls(int key, std::deque<bool> polls) { scripted_[key] = std::move(polls); }

  // The pointer moved sideways by `counts` (as if held for turning), and
  // the right stick pushed to `share` (-1 to 1) until pushed otherwise.
  void MovePointer(long counts) { pointer_.Move(counts); }
  void TiltRightStick(double share) { stick_share_ = share; }

  // Keys the input queue's events hold count too (pressed through the
  // window), as a player's would.
  void FollowEvents(KeyState& events) { events_ = &events; }

  std::int16_t GetKeyState(int virtualKey) override;
  int PollTurn() override {
    ++turn_polls_;
    return pointer_.Take(StickTurnUnits(stick_share_));
  }
  int Polls(int key) const;
  int TurnPolls() const { return turn_polls_; }

 private:
  PointerTurn pointer_;
  KeyState* events_ = nullptr;
  double stick_share_ = 0.0;
  int turn_polls_ = 0;
  std::set<int> held_;
  std::map<int, std::deque<bool>> scripted_;
  std::map<int, int> polls_;
};

class ScriptedPump final : public EventPump {
 public:
  using Event = std::function<void()>;
  // Runs at the next pump call.
  void Post(Event event) { posted_.push_back(std::move(event)); }
  // Runs at the pump call with this number (the first call is number 1), or
  // at the first call after it.
  void PostAt(long call, Event event) { scheduled_.emplace(call, std::move(event)); }
  // Runs at the start of every pump call, with the call's number.
  void EachCall(std::function<void(long)> hook) { each_call_ = std::move(hook); }

  void DoEvents() override;
  // As that many DoEvents calls; with SkipIdleCalls, the calls before the
  // next event (or the end of the run) are counted without being made, as
  // a pump that sleeps on events does.
  int PumpWhileIdle(int calls) override;
  void SkipIdleCalls(bool skip) { skip_idle_ = skip; }
  // Each call drains the input queue first, as a player's pump does.
  void DrainEachCall(InputRouter& router) { router_ = &router; }
  void WaitEvents() override { DoEvents(); }
  long Calls() const { return calls_; }
  bool Idle() const { return posted_.empty() && scheduled_.empty(); }

 private:
  long calls_ = 0;
  long handled_ = 0;  // events run so far
  InputRouter* router_ = nullptr;
  bool skip_idle_ = false;
  std::deque<Event> posted_;
  std::multimap<long, Event> scheduled_;
  std::function<void(long)> each_call_;
};

struct ShownMessage {
  std::string text;
  int style = 0;
  std::string title;
};

class ScriptedMessageBoxes final : public MessageBoxes {
 public:
  // The answers of the coming Yes/No questions, in order.
  void Answer(int button) { answers_.push_back(button); }
  // Runs as each box is shown, before it answers (a test may act there).
  void OnShow(std::function<void(const ShownMessage&)> hook) { hook_ = std::move(hook); }

  int MsgBox(const std::string& text, int style, const std::string& title) override;
  const std::vector<ShownMessage>& Shown() const { return shown_; }

 private:
  std::deque<int> answers_;
  std::vector<ShownMessage> shown_;
  std::function<void(const ShownMessage&)> hook_;
};

class ScriptedAppFolder final : public AppFolder {
 public:
  explicit ScriptedAppFolder(std::string path, std::string user_data = "")
      : path_(std::move(path)), user_data_(std::move(user_data)) {}
  std::string AppPath() const override { return path_; }
  std::string UserDataPath() const override { return user_data_; }
  bool Installed() const override { return installed_; }
  // Plays an installed copy, whose folder is the system's.
  void SetInstalled(bool installed) { installed_ = installed; }

 private:
  std::string path_;
  std::string user_data_;
  bool installed_ = false;
};

// The players' window with no screen: it draws, prints and composes through
// the same code as theirs, and keeps a record of what the game did with it.
// Its display refreshes as often as the frames come unless a test makes it
// faster.
class ScriptedWindow final : public DrawingWindow, public SteadyDisplay {
 public:
  // Prints in `font`, as a player's window prints in the platform's.
  explicit ScriptedWindow(const Font& font);

  void SetCaption(const std::string& caption) override;
  void Print(const std::string& line) override;
  void Clear() override;
  void Move(int left, int top, int width, int height) override;
  void Present() override;
  void PresentScaled(const Surface& picture, int width, int height) override;

  // Input as the desktop would deliver it, through the input queue and
  // its router at once (a window never given one takes no input).
  void FeedInput(InputRouter& router) { router_ = &router; }
  void PressKey(int virtualKey, bool shift = false);
  // The presenter that shows the frames on this window.
  void UsePresenter(Presenter& presenter) { presenter_ = &presenter; }
  // A key going down or up alone, handled at once.
  void KeyDown(int virtualKey, bool shift = false, bool alt = false);
  void KeyUp(int virtualKey);
  // A refresh between two frames, as a fast display has them: the game's
  // drawing between frames runs, if it asked for one; false when nothing
  // was drawn.
  bool RefreshBetweenFrames(double fraction) { return presenter_ && presenter_->DrawBetweenFrames(fraction); }
  // A display this share of a frame's period long a refresh: below 1, the
  // game draws between frames (1, the default: it does not).
  void SetRefreshShare(double share) { refresh_rate_ = kDefaultFramesPerSecond / share; }
  double RefreshRate() const override { return refresh_rate_; }
  void ClickAt(int x, int y);
  void RequestClose();
  void CapturePointer(bool captured) override { pointer_captured_ = captured; }
  // Whether the game last asked to hold the pointer.
  bool PointerCaptured() const { return pointer_captured_; }
  // The drawing with the controls painted over it, as a player would see it.
  Surface Composite() const;
  // What the last present put on the (imagined) screen, composed as a
  // player's window composes it; the view alone when that was all it showed.
  // Empty before the first present.
  const Surface& Shown() const {
    if (view_shown_) return Drawing().Drawing();
    return shown_ ? *shown_ : nothing_shown_;
  }

  // The record of what the game did with the window.
  const std::string& Caption() const { return caption_; }
  const std::vector<std::string>& Captions() const { return captions_; }
  const std::vector<std::string>& Printed() const { return printed_; }
  const Picture& Background() const { return Drawing().Drawing().Background(); }
  Pixel TextColor() const { return Drawing().TextColor(); }
  int Clears() const { return clears_; }
  // Every present the game asked for, shown or not.
  int Presents() const { return presents_; }
  // Of those, the presents a window could have made from a part alone: the
  // drawing was exactly that part scaled, and no control showed over it.
  int ViewPresents() const { return view_presents_; }
  bool Visible() const { return OnScreen(); }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 protected:
  void ShowCaption(const std::string& /*caption*/) override {}
  void ShowOnMachine() override {}
  void HideOnMachine() override {}
  void ShowPicture(const Surface& shown) override {
    shown_ = &shown;
    view_shown_ = false;
  }
  bool ShowScaled(const Surface& picture, int width, int height) override;

 private:
  // Posts the event and handles it within the pump call under way.
  void Deliver(const InputEvent& event);

  InputRouter* router_ = nullptr;
  std::string caption_;
  std::vector<std::string> captions_;
  std::vector<std::string> printed_;
  int clears_ = 0;
  bool pointer_captured_ = false;
  int presents_ = 0;
  int view_presents_ = 0;
  double refresh_rate_ = kDefaultFramesPerSecond;
  Presenter* presenter_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  const Surface* shown_ = nullptr;  // the composed picture, or scaled_
  bool view_shown_ = false;         // or the drawing itself, the view alone
  Surface scaled_;                  // a part the drawing does not hold, enlarged
  Surface nothing_shown_;
};

// A display with a list of modes the test lays out, answering every change
// with the code the test chooses.
class ScriptedDisplayModes final : public DisplayModes {
 public:
  int desktop_width = 1024;
  std::vector<DisplayMode> modes;
  int change_result = disp::kSuccessful;
  std::vector<DisplayMode> changes;  // every mode asked for, in order

  int DesktopWidth() override { return desktop_width; }
  std::optional<DisplayMode> EnumDisplaySettings(int n) override {
    if (n < 0 || n >= static_cast<int>(modes.size())) return std::nullopt;
    return modes[static_cast<std::size_t>(n)];
  }
  int ChangeDisplaySettings(const DisplayMode& mode) override {
    changes.push_back(mode);
    return change_result;
  }
};

// Pictures held in memory by path, for tests that need no files on disk.
class ScriptedPictureFiles final : public PictureFiles {
 public:
  void Put(const std::string& path, Picture picture) { files_[path] = std::move(picture); }
  void Remove(const std::string& path) { files_.erase(path); }
  // Writes to paths that start with `prefix` fail with `reason`.
  void FailWrites(std::string prefix, std::string reason) { write_failures_[std::move(prefix)] = std::move(reason); }

  Expected<Picture, FileError> LoadPicture(const std::string& path) override;
  // The stored picture's width, as a header would give it.
  std::optional<int> HeaderWidth(const std::string& path) override;
  Expected<void, FileError> SavePicture(const std::string& path, const Picture& picture) override;

  const std::map<std::string, Picture>& Files() const { return files_; }
  int Loads(const std::string& path) const;

 private:
  std::map<std::string, Picture> files_;
  std::map<std::string, int> loads_;
  std::map<std::string, std::string> write_failures_;
};

// Sound that is only written down: every effect the game played, in order.
class ScriptedSound final : public Sound {
 public:
  void Play(SoundEffect effect) override { played_.push_back(effect); }
  void SetVolume(double gain) override { gain_ = gain; }
  bool Audible() const override { return audible_; }
  // As a machine without a sound device.
  void SetAudible(bool audible) { audible_ = audible; }
  double Gain() const { return gain_; }
  const std::vector<SoundEffect>& Played() const { return played_; }
  void Forget() { played_.clear(); }

 private:
  std::vector<SoundEffect> played_;
  double gain_ = 1;
  bool audible_ = true;
};

// The whole machine with no display: every scripted service, owned
// together. Tests, tools and benchmarks start a headless game from it.
struct ScriptedPlatform {
  BlockFont font;
  ScriptedWindow window{font};
  ScriptedPump pump;
  ScriptedKeys keys;
  ScriptedMessageBoxes boxes;
  ScriptedAppFolder folder{"/game", "/home/player/.local/share/mazecaster"};
  ScriptedPictureFiles files;
  ScriptedDisplayModes modes;
  ScriptedSound sound;
  // Paced at the game's own rate, though nothing here waits for a frame.
  Presenter presenter{window, window, {}};
  Platform services{window, pump, keys, boxes, folder, files, modes, font, sound, presenter};
  // The player's keys, on their defaults until a test gives others.
  PlayerKeys player_keys;
  InputQueue input;
  InputRouter router{input, window, player_keys};

  ScriptedPlatform();
  // The services refer to the members: a copy would refer to the original.
  ScriptedPlatform(const ScriptedPlatform&) = delete;
  ScriptedPlatform& operator=(const ScriptedPlatform&) = delete;

  // Gives the player these keys, acting on this machine's sound and window.
  void UsePlayerKeys(PlayerKeys chosen);
  // A key pressed and released as a player's keyboard delivers it: through
  // the player's keys, and to the game only if it is the game's.
  void PressPlayerKey(KeyChord chord);
  // Every pump call drains the queue: a test posts to it as a backend does.
  void Post(const InputEvent& event) { input.Post(event); }
};

}  // namespace mc
