// Gamepads on the SDL backend. SDL's virtual joystick stands in for a pad,
// plugged in while the game's real SDL services run on SDL's dummy display;
// what the game sees is read through its own interfaces: the key presses
// its window's handlers get, the words its key polls answer, the answers of
// its message boxes.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/message_boxes.h"
#include "platform/sdl/sdl_gamepads.h"
#include "platform/scripted/scripted.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/support/game_data.h"
#include "tests/support/scripted_game.h"
#include "tests/support/temp_dir.h"
#include "ui/demo/demo_recorder.h"
#include "ui/demo/run_demo.h"
#include "ui/gform.h"

namespace mc {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(10);

// A pad on SDL's virtual joystick driver. SDL maps a virtual pad's buttons
// and axes in the order of its game-controller buttons and axes, so they
// are set by those names. It can be set only once the game has opened it.
class VirtualPad {
 public:
  // One step of a script; true when done, false to be taken again at the
  // next update.
  using Step = std::function<bool(VirtualPad&)>;

  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    desc.userdata = this;
    desc.Update = [](void* self) { static_cast<VirtualPad*>(self)->RunNextStep(); };
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    id_ = SDL_JoystickGetDeviceInstanceID(index);
  }
  ~VirtualPad() { Unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // Opened as a game controller: SDL opens the joystick under it first,
  // and updates it once while doing so.
  bool OpenedByGame() const { return SDL_GameControllerFromInstanceID(id_) != nullptr; }
  void Unplug() {
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
      if (SDL_JoystickGetDeviceInstanceID(index) == id_) SDL_JoystickDetachVirtual(index);
  }

  void Set(SDL_GameControllerButton button, bool down) {
    EXPECT_EQ(SDL_JoystickSetVirtualButton(Joystick(), button, down ? 1 : 0), 0) << SDL_GetError();
  }
  void Tilt(SDL_GameControllerAxis axis, Sint16 value) {
    EXPECT_EQ(SDL_JoystickSetVirtualAxis(Joystick(), axis, value), 0) << SDL_GetError();
  }
  // Whether SDL has taken in the axis's value yet (set values arrive at its
  // next update).
  bool Reads(SDL_GameControllerAxis axis, Sint16 value) const {
    return SDL_JoystickGetAxis(Joystick(), axis) == value;
  }
  // Steps for a loop the test does not run (a message box's): SDL updates
  // the pad on every pump, and each update takes the next step.
  void Script(std::vector<Step> steps) {
    steps_ = std::move(steps);
    next_ = 0;
  }

 private:
  SDL_Joystick* Joystick() const { return SDL_JoystickFromInstanceID(id_); }
  void RunNextStep() {
    if (OpenedByGame() && next_ < steps_.size() && steps_[next_](*this)) ++next_;
  }

  SDL_JoystickID id_ = -1;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
};

VirtualPad::Step Press(SDL_GameControllerButton button) {
  return [button](VirtualPad& pad) {
    pad.Set(button, true);
    return true;
  };
}
VirtualPad::Step Release(SDL_GameControllerButton button) {
  return [button](VirtualPad& pad) {
    pad.Set(button, false);
    return true;
  };
}

VirtualPad::Step Tilt(SDL_GameControllerAxis axis, Sint16 value) {
  return [axis, value](VirtualPad& pad) {
    pad.Tilt(axis, value);
    return true;
  };
}

struct KeyEvent {
  bool down;
  int key;
  bool shift;
  bool operator==(const KeyEvent&) const = default;
};

std::ostream& operator<<(std::ostream& out, const KeyEvent& e) {
  return out << (e.down ? "down " : "up ") << e.key << (e.shift ? " shift" : "");
}

// The game's SDL services on SDL's dummy display.
std::unique_ptr<SdlPlatform> StartSdl() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // No window on the dummy display ever has the keyboard's focus, and SDL
  // keeps a pad's presses from a game that has not, unless told to.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  auto created = SdlPlatform::Create(SdlOptions{});
  EXPECT_TRUE(created) << created.error();
  return created ? std::move(*created) : nullptr;
}

// A deadline for a loop the test does not run (a message box's, the
// game's): when it passes, the desktop asks the game to quit, which ends
// both.
class QuitWhenOverdue {
 public:
  explicit QuitWhenOverdue(std::chrono::milliseconds after)
      : timer_(SDL_AddTimer(static_cast<Uint32>(after.count()), &Quit, &overdue_)) {}
  ~QuitWhenOverdue() { SDL_RemoveTimer(timer_); }
  QuitWhenOverdue(const QuitWhenOverdue&) = delete;
  QuitWhenOverdue& operator=(const QuitWhenOverdue&) = delete;

  bool Overdue() const { return overdue_; }

 private:
  static Uint32 Quit(Uint32, void* overdue) {
    *static_cast<std::atomic<bool>*>(overdue) = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return 0;
  }

  std::atomic<bool> overdue_{false};
  SDL_TimerID timer_;
};

// The game's SDL services, started once: a pad is plugged into the running
// game in every test.
class Gamepad : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { platform_ = StartSdl(); }
  static void TearDownTestSuite() { platform_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(platform_);
    // What an earlier test's pads left behind (their unplugging) goes first.
    Services().pump.DoEvents();
    WindowHandlers handlers;
    handlers.key_down = [this](int key, bool shift) { keys_.push_back({true, key, shift}); };
    handlers.key_up = [this](int key) { keys_.push_back({false, key, false}); };
    Services().window.SetHandlers(std::move(handlers));
  }
  void TearDown() override {
    if (platform_) Services().window.SetHandlers({});
  }

  static const Platform& Services() { return platform_->Services(); }

  // Pumps the game's events until `done`; false if that never comes.
  static bool PumpUntil(const std::function<bool()>& done) {
    const Clock::time_point deadline = Clock::now() + kPatience;
    while (!done()) {
      if (Clock::now() > deadline) return false;
      Services().pump.DoEvents();
    }
    return true;
  }
  static void PlugIn(VirtualPad& pad) { ASSERT_TRUE(PumpUntil([&] { return pad.OpenedByGame(); })); }
  // Pumps until the window has had `count` key events.
  bool PumpUntilKeys(std::size_t count) {
    return PumpUntil([&] { return keys_.size() >= count; });
  }

  static std::int16_t Word(int key) { return Services().keys.GetKeyState(key); }

  // A box's answer, with a deadline: a box nothing answers is closed by a
  // quit request, and the test fails.
  static int AnswerBox(int style) {
    const QuitWhenOverdue deadline(kPatience);
    const int answer = Services().boxes.MsgBox("Play again?", style, "Level Complete");
    EXPECT_FALSE(deadline.Overdue()) << "nothing answered the box";
    if (deadline.Overdue()) SDL_FlushEvent(SDL_QUIT);
    return answer;
  }

  std::vector<KeyEvent> keys_;
  static inline std::unique_ptr<SdlPlatform> platform_;
};

TEST_F(Gamepad, ButtonsArriveAsTheKeysTheyStandFor) {
  struct Case {
    SDL_GameControllerButton button;
    int key;
    bool shift;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, vk::kSpace, false},        // presses the focused control
      {SDL_CONTROLLER_BUTTON_START, vk::kS, false},        // the options
      {SDL_CONTROLLER_BUTTON_BACK, vk::kEscape, false},    // quits
      {SDL_CONTROLLER_BUTTON_Y, vk::kC, false},            // screenshot
      {SDL_CONTROLLER_BUTTON_DPAD_UP, vk::kUp, false},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, vk::kDown, false},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, vk::kLeft, false},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, vk::kRight, false},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, vk::kTab, true},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, vk::kTab, false},
  };
  VirtualPad pad;
  PlugIn(pad);
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
    keys_.clear();
    pad.Set(c.button, true);
    ASSERT_TRUE(PumpUntilKeys(1));
    pad.Set(c.button, false);
    ASSERT_TRUE(PumpUntilKeys(2));
    EXPECT_EQ(keys_, (std::vector<KeyEvent>{{true, c.key, c.shift}, {false, c.key, false}}));
  }
}

TEST_F(Gamepad, ButtonsWithNoMeaningOutsideABoxPressNoKey) {
  VirtualPad pad;
  PlugIn(pad);
  for (const SDL_GameControllerButton button :
       {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_GUIDE,
        SDL_CONTROLLER_BUTTON_LEFTSTICK}) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(button));
    keys_.clear();
    pad.Set(button, true);
    pad.Set(button, false);
    // A, pressed after, shows when the presses before it have been handled.
    pad.Set(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_TRUE(PumpUntilKeys(1));
    pad.Set(SDL_CONTROLLER_BUTTON_A, false);
    ASSERT_TRUE(PumpUntilKeys(2));
    EXPECT_EQ(keys_, (std::vector<KeyEvent>{{true, vk::kSpace, false}, {false, vk::kSpace, false}}));
  }
}

TEST_F(Gamepad, TheDPadHoldsTheArrowsWhileDown) {
  VirtualPad pad;
  PlugIn(pad);
  for (const int arrow : {vk::kUp, vk::kDown, vk::kLeft, vk::kRight}) EXPECT_EQ(Word(arrow), 0) << arrow;
  pad.Set(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  pad.Set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  ASSERT_TRUE(PumpUntilKeys(2));
  EXPECT_EQ(Word(vk::kUp), kHeldKeyWord);
  EXPECT_EQ(Word(vk::kLeft), kHeldKeyWord);
  EXPECT_EQ(Word(vk::kDown), 0);
  EXPECT_EQ(Word(vk::kRight), 0);
  EXPECT_EQ(Word(vk::kSpace), 0);  // the pad holds arrows only
  pad.Set(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  ASSERT_TRUE(PumpUntilKeys(3));
  EXPECT_EQ(Word(vk::kUp), 0);
  EXPECT_EQ(Word(vk::kLeft), kHeldKeyWord);
  pad.Set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  ASSERT_TRUE(PumpUntilKeys(4));
  EXPECT_EQ(Word(vk::kLeft), 0);
}

TEST_F(Gamepad, TheLeftStickHoldsTheArrowsBeyondItsDeadZone) {
  struct Case {
    Sint16 x, y;
    bool up, down, left, right;
  };
  constexpr Sint16 kEdge = kStickDeadZone;
  const Case cases[] = {
      {0, -32768, true, false, false, false},              // pushed all the way forward
      {0, 0, false, false, false, false},                  // at rest
      {0, 32767, false, true, false, false},
      {-kEdge, 0, false, false, true, false},              // just far enough
      {-(kEdge - 1), 0, false, false, false, false},       // not quite
      {kEdge, 0, false, false, false, true},
      {kEdge - 1, kEdge - 1, false, false, false, false},  // a worn stick resting off centre
      {20000, -20000, true, false, false, true},           // forward and to the right: walk and turn
      {-32768, 32767, false, true, true, false},
  };
  VirtualPad pad;
  PlugIn(pad);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    pad.Tilt(SDL_CONTROLLER_AXIS_LEFTX, c.x);
    pad.Tilt(SDL_CONTROLLER_AXIS_LEFTY, c.y);
    ASSERT_TRUE(PumpUntil(
        [&] { return pad.Reads(SDL_CONTROLLER_AXIS_LEFTX, c.x) && pad.Reads(SDL_CONTROLLER_AXIS_LEFTY, c.y); }));
    const auto held = [](bool h) { return h ? kHeldKeyWord : std::int16_t{0}; };
    EXPECT_EQ(Word(vk::kUp), held(c.up));
    EXPECT_EQ(Word(vk::kDown), held(c.down));
    EXPECT_EQ(Word(vk::kLeft), held(c.left));
    EXPECT_EQ(Word(vk::kRight), held(c.right));
  }
  // The stick only holds: walking polls, and no key is pressed.
  EXPECT_TRUE(keys_.empty());
}

TEST_F(Gamepad, TheRightStickAndTheTriggersHoldNothing) {
  VirtualPad pad;
  PlugIn(pad);
  for (const SDL_GameControllerAxis axis : {SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY,
                                            SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
    pad.Tilt(axis, 32767);
  ASSERT_TRUE(PumpUntil([&] { return pad.Reads(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767); }));
  for (const int arrow : {vk::kUp, vk::kDown, vk::kLeft, vk::kRight}) EXPECT_EQ(Word(arrow), 0) << arrow;
}

// With mouse turning chosen, the game polls the turn once a frame: the
// right stick's is in proportion to how far it is pushed past the dead
// zone, in whole units, a full push as fast as a held arrow.
TEST_F(Gamepad, TheRightStickTurnsInProportionToItsPush) {
  struct Case {
    Sint16 x;
    int units;
  };
  const Case cases[] = {
      {0, 0}, {32767, 26}, {-32768, -26}, {kStickDeadZone - 1, 0}, {20000, 12}, {-16384, -9},
  };
  VirtualPad pad;
  PlugIn(pad);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    pad.Tilt(SDL_CONTROLLER_AXIS_RIGHTX, c.x);
    ASSERT_TRUE(PumpUntil([&] { return pad.Reads(SDL_CONTROLLER_AXIS_RIGHTX, c.x); }));
    EXPECT_EQ(Services().keys.PollTurn(), c.units);
    EXPECT_EQ(Services().keys.PollTurn(), c.units) << "each frame again while it stays pushed";
  }
}

// A pointer the game does not hold is the player's: its motion turns
// nothing (SDL's dummy display never gives the game the pointer).
TEST_F(Gamepad, AFreePointersMotionTurnsNothing) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.xrel = 40;
  for (Uint32 id = 1; id < 64 && motion.motion.windowID == 0; ++id)
    if (SDL_GetWindowFromID(id)) motion.motion.windowID = id;  // the game's window
  ASSERT_NE(motion.motion.windowID, 0u);
  SDL_PushEvent(&motion);
  Services().pump.DoEvents();
  EXPECT_EQ(Services().keys.PollTurn(), 0);
}

TEST_F(Gamepad, APadPulledOutLetsGoOfWhatItHeldAndTheOtherPadPlaysOn) {
  VirtualPad first, second;
  PlugIn(first);
  PlugIn(second);
  first.Set(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  second.Tilt(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  ASSERT_TRUE(PumpUntilKeys(1));
  ASSERT_TRUE(PumpUntil([&] { return second.Reads(SDL_CONTROLLER_AXIS_LEFTX, -32768); }));
  EXPECT_EQ(Word(vk::kUp), kHeldKeyWord);
  EXPECT_EQ(Word(vk::kLeft), kHeldKeyWord);

  first.Unplug();
  ASSERT_TRUE(PumpUntilKeys(2));
  EXPECT_EQ(keys_.back(), (KeyEvent{false, vk::kUp, false}));  // no arrow stays down for ever
  EXPECT_EQ(Word(vk::kUp), 0);
  EXPECT_EQ(Word(vk::kLeft), kHeldKeyWord);

  second.Set(SDL_CONTROLLER_BUTTON_START, true);
  ASSERT_TRUE(PumpUntilKeys(3));
  EXPECT_EQ(keys_.back(), (KeyEvent{true, vk::kS, false}));
  second.Set(SDL_CONTROLLER_BUTTON_START, false);
  second.Unplug();
  ASSERT_TRUE(PumpUntil([] { return Word(vk::kLeft) == 0; }));
}

TEST_F(Gamepad, AAndBAnswerAMessageBox) {
  struct Case {
    const char* what;
    int style;
    bool a_held_as_it_opens;
    std::vector<VirtualPad::Step> script;
    int answer;
  };
  const Case cases[] = {
      {"A answers Yes", mb::kYesNo, false, {Press(SDL_CONTROLLER_BUTTON_A)}, mb::kYes},
      {"B answers No", mb::kYesNo, false, {Press(SDL_CONTROLLER_BUTTON_B)}, mb::kNo},
      {"A answers OK", mb::kOkOnly, false, {Press(SDL_CONTROLLER_BUTTON_A)}, mb::kOk},
      {"B answers OK when that is all there is", mb::kOkOnly, false, {Press(SDL_CONTROLLER_BUTTON_B)}, mb::kOk},
      {"A answers Yes wherever the focus is",
       mb::kYesNo,
       false,
       {Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Press(SDL_CONTROLLER_BUTTON_A)},
       mb::kYes},
      {"the other buttons answer nothing",
       mb::kYesNo,
       false,
       {Press(SDL_CONTROLLER_BUTTON_START), Press(SDL_CONTROLLER_BUTTON_BACK), Press(SDL_CONTROLLER_BUTTON_Y),
        Press(SDL_CONTROLLER_BUTTON_X), Press(SDL_CONTROLLER_BUTTON_B)},
       mb::kNo},
      // The press that led to the box, still held, is not an answer to it.
      {"A held as the box opens answers nothing", mb::kYesNo, true, {Press(SDL_CONTROLLER_BUTTON_B)}, mb::kNo},
      {"A held as the box opens answers once pressed again",
       mb::kYesNo,
       true,
       {Release(SDL_CONTROLLER_BUTTON_A), Press(SDL_CONTROLLER_BUTTON_A)},
       mb::kYes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VirtualPad pad;
    PlugIn(pad);
    if (c.a_held_as_it_opens) {
      // Down, and its press still waiting in SDL's queue.
      pad.Set(SDL_CONTROLLER_BUTTON_A, true);
      SDL_JoystickUpdate();
    }
    pad.Script(c.script);
    EXPECT_EQ(AnswerBox(c.style), c.answer);
    pad.Unplug();
    Services().pump.DoEvents();
  }
}

TEST_F(Gamepad, APadPluggedInWhileABoxIsUpAnswersIt) {
  VirtualPad pad;  // not yet seen by the game: the box's own loop opens it
  pad.Script({Press(SDL_CONTROLLER_BUTTON_B)});
  EXPECT_EQ(AnswerBox(mb::kYesNo), mb::kNo);
  EXPECT_TRUE(pad.OpenedByGame());
  // It stays open for the game once the box is answered.
  pad.Set(SDL_CONTROLLER_BUTTON_B, false);
  pad.Set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  ASSERT_TRUE(PumpUntilKeys(1));
  EXPECT_EQ(keys_.back(), (KeyEvent{true, vk::kDown, false}));
  EXPECT_EQ(Word(vk::kDown), kHeldKeyWord);
}

// A whole game played with a pad alone, on the SDL backend, recorded; its
// demo then replays on the headless backend, where there is no pad at all.
TEST(GamepadDemo, AGamePlayedWithAPadReplaysWithNone) {
  std::unique_ptr<SdlPlatform> sdl = StartSdl();
  ASSERT_TRUE(sdl);
  // The game's files and display modes are the headless machine's, so the
  // replay finds the same ones.
  ScriptedPlatform recorded_on;
  test::InstallGameData(recorded_on.files, "/game");
  const Platform& real = sdl->Services();
  const Platform services{real.window, real.pump, real.keys, real.boxes,
                          recorded_on.folder, recorded_on.files, recorded_on.modes, real.font, real.sound,
                          real.presenter};
  const test::TempDir folder;
  const std::string demo_path = folder.File("pad.demo");
  auto writer = demo::DemoWriter::Open(demo_path);
  ASSERT_TRUE(writer) << writer.error();
  demo::DemoRecorder recorder(services, std::move(*writer));
  GForm form(recorder.Services(), test::StandInPictures());
  recorder.Attach(form);

  SDL_Window* const window = dynamic_cast<SdlWindow&>(real.window).Handle();
  const auto box_up = [window](std::string title) -> VirtualPad::Step {
    return [window, title](VirtualPad&) { return title == SDL_GetWindowTitle(window); };
  };
  // The right shoulder (Tab), pressed and let go, until Start has the focus.
  const VirtualPad::Step tab_to_start = [&form, down = false](VirtualPad& pad) mutable {
    if (!down && form.Controls().Focus() == form.cmdStart) return true;
    down = !down;
    pad.Set(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, down);
    return false;
  };
  VirtualPad pad;
  pad.Script({
      Press(SDL_CONTROLLER_BUTTON_START), Release(SDL_CONTROLLER_BUTTON_START),  // the options
      tab_to_start,
      Press(SDL_CONTROLLER_BUTTON_A), Release(SDL_CONTROLLER_BUTTON_A),  // Start: level 1
      Tilt(SDL_CONTROLLER_AXIS_LEFTY, -32768),                           // walk to the exit
      Press(SDL_CONTROLLER_BUTTON_Y), Release(SDL_CONTROLLER_BUTTON_Y),  // a screenshot on the way
      box_up("Level Complete"),
      Tilt(SDL_CONTROLLER_AXIS_LEFTY, 0),
      Press(SDL_CONTROLLER_BUTTON_B), Release(SDL_CONTROLLER_BUTTON_B),  // no more
      box_up("Thanks 4 Playing!"),
      Press(SDL_CONTROLLER_BUTTON_A), Release(SDL_CONTROLLER_BUTTON_A),
  });
  {
    const QuitWhenOverdue deadline(3 * kPatience);
    form.Form_Load();
    while (!form.Ending()) recorder.Services().pump.WaitEvents();
    recorder.Finish();
    ASSERT_FALSE(deadline.Overdue()) << "the pad's script did not get the game to its end";
  }
  const auto shot = recorded_on.files.Files().find("/game/Pic.bmp");
  ASSERT_NE(shot, recorded_on.files.Files().end()) << "Y took no screenshot";

  ScriptedPlatform replayed_on;
  test::InstallGameData(replayed_on.files, "/game");
  const demo::ReplayResult replay =
      demo::ReplayDemo(replayed_on.services, test::StandInPictures(), demo_path, false);
  ASSERT_EQ(replay.status, 0) << replay.error;
  EXPECT_EQ(replay.box_titles, (std::vector<std::string>{"Level Complete", "Thanks 4 Playing!"}));
  EXPECT_GT(replay.frames, 0);
  EXPECT_EQ(replayed_on.files.Files().at("/game/Pic.bmp"), shot->second);
}

}  // namespace
}  // namespace mc
