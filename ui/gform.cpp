#include "ui/gform.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/frame.h"
#include "core/korvan_mod.h"
#include "platform/picture.h"
#include "platform/player_keys.h"
#include "ui/smooth_motion.h"

namespace mc {

namespace {

// The window's client area as designed, in twips.
constexpr int kDesignWidthTwips = 7692;
constexpr int kDesignHeightTwips = 5772;
// The size of PB before start-up makes it 640 x 480: the view's own size.
constexpr int kViewTwipsWidth = 4800;
constexpr int kViewTwipsHeight = 3600;
// The number of pump calls in each half of the title prompt's blink.
constexpr int kTitleHalfPumps = 10000;

constexpr Pixel kPromptGreen = MakePixel(0, 255, 0);

std::string Decimal(long value) { return std::to_string(value); }

Control MakeControl(const char* name, ControlKind kind, std::string caption, int container, bool visible,
                    int tab_index) {
  Control c;
  c.name = name;
  c.kind = kind;
  c.caption = std::move(caption);
  c.container = container;
  c.visible = visible;
  c.tab_index = tab_index;
  return c;
}

}  // namespace

GForm::GForm(const Platform& platform, BuiltinPictures pictures)
    : platform_(platform),
      pictures_(std::move(pictures)),
      state_(std::make_unique<GameState>()),
      screen_res_(platform.modes, platform.boxes),
      comforts_(platform_) {
  Window& window = platform_.window;
  window.SetCaption(text::kDesignCaption);
  window.SetPicture(pictures_.title);
  window.SetTextColor(kPromptGreen);
  // Shown at its design size wherever the desktop first puts it; start-up
  // then moves and sizes it.
  window.Move(0, 0, kDesignWidthTwips, kDesignHeightTwips);

  PB.Resize(TwipsToPixels(kViewTwipsWidth), TwipsToPixels(kViewTwipsHeight));
  PB.SetPicture(pictures_.view_background, false);

  BuildControls();

  WindowHandlers handlers;
  handlers.key_down = [this](int key, bool shift) { OnKeyDown(key, shift); };
  handlers.key_up = [this](int key) { Form_KeyUp(key, 0); };
  handlers.mouse_down = [this](int x, int y) {
    controls_.MouseDown(x, y);
    platform_.presenter.Invalidate();
  };
  handlers.mouse_up = [this](int x, int y) {
    controls_.MouseUp(x, y);
    if (!ending_) platform_.presenter.Invalidate();
  };
  handlers.close_requested = [this] { EndGame(); };
  handlers.unload = [this] { Form_Unload(); };
  window.SetHandlers(std::move(handlers));
  controls_.SetClickListener([this](int /*id*/) { comforts_.ControlClicked(); });
  // The map and the controls are drawn over the picture, never into it.
  window.SetOverlay({[this] {
                       return controls_.AnyShown() || comforts_.MapShown() || comforts_.HintShown() ||
                              comforts_.RecordShown();
                     },
                     [this](Surface& s) {
                       comforts_.PaintMap(s);
                       comforts_.PaintHint(s, platform_.font);
                       controls_.Paint(s, platform_.font);
                       // Over the options too, which S may have shown.
                       comforts_.PaintRecord(s, platform_.font);
                     },
                     [this] { return controls_.AnyShown() || comforts_.MapShown(); }});
}

int GForm::AddControl(Control control, int left, int top, int width, int height) {
  control.rect = {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
  return controls_.Add(std::move(control));
}

void GForm::BuildControls() {
  auto frame = [&](const char* name, const char* caption, int tab, int l, int t, int w, int h) {
    return AddControl(MakeControl(name, ControlKind::kFrame, caption, kNoControl, false, tab), l, t, w, h);
  };
  auto inside = [&](int container, const char* name, ControlKind kind, std::string caption, int tab, int l, int t,
                    int w, int h) {
    return AddControl(MakeControl(name, kind, std::move(caption), container, true, tab), l, t, w, h);
  };

  LevelF = frame("LevelF", "Level Selection", 15, 1440, 120, 4812, 2172);
  Label2 = inside(LevelF, "Label2", ControlKind::kLabel,
                  "Select a level from one of the 8 below. 1 is the easiest and 10 is the hardest. Harder "
                  "levels are larger and therefore run more slowly.",
                  16, 120, 240, 4572, 612);
  for (int n = 1; n <= 10; ++n) {
    const std::string caption =
        n == 1 ? "Level 1 (easiest)" : n == 10 ? "Level 10 (hardest)" : "Level " + Decimal(n);
    const int column = n <= 5 ? 240 : 2640;
    const int top = 840 + ((n - 1) % 5) * 240;
    LevelO[static_cast<std::size_t>(n)] =
        inside(LevelF, "LevelO", ControlKind::kOptionButton, caption, 16 + n, column, top, 1692, 252);
    controls_[LevelO[static_cast<std::size_t>(n)]].on_click = [this, n] { LevelO_Click(n); };
  }
  controls_[LevelO[1]].value = true;

  CollisionF = frame("CollisionF", "Collision Detection", 27, 1440, 2400, 4812, 972);
  Label3 = inside(CollisionF, "Label3", ControlKind::kLabel,
                  "The collision detection at the moment is a bit dodgy, so you can turn this off if you "
                  "want, allowing you to move more easily.",
                  28, 120, 240, 4572, 372);
  CollisionO = inside(CollisionF, "CollisionO", ControlKind::kCheckBox, "Collision Detection", 29, 1560, 720,
                      1692, 192);

  StyleF = frame("StyleF", "Graphics Style", 11, 1440, 3480, 4812, 1572);
  Label1 = inside(StyleF, "Label1", ControlKind::kLabel, "Please select your preferred style of graphics:", 12,
                  240, 360, 4332, 252);
  RealO = inside(StyleF, "RealO", ControlKind::kOptionButton,
                 "Realistic - Detailed textures - brick, stone, wood, leather etc.", 14, 240, 720, 4452, 192);
  WierdO = inside(StyleF, "WierdO", ControlKind::kOptionButton, "Wierd stuff - brightly colored, patterned walls",
                  13, 240, 1080, 3492, 192);
  controls_[RealO].value = true;

  cmdStart = AddControl(MakeControl("cmdStart", ControlKind::kCommandButton, "Start", kNoControl, false, 7), 3240,
                        5160, 1212, 492);
  controls_[cmdStart].on_click = [this] { cmdStart_Click(); };
}

void GForm::OnKeyDown(int virtualKey, bool shift) {
  // The window sees every key before the control that has the focus.
  Form_KeyDown(virtualKey, shift ? 1 : 0);
  if (ending_) return;
  if (controls_.HandleKey(virtualKey, shift)) platform_.presenter.Invalidate();
}

void GForm::Form_Load() {
  Window& window = platform_.window;
  screen_res_.SaveCurrentRes();
  screen_res_.ChangeRes(640, 480, 16);
  window.Show();
  BuildTables(state_->Mod);
  window.Move(0, 0, 640 * window.TwipsPerPixelX(), 480 * window.TwipsPerPixelY());
  PB.Resize(640, 480);
  state_->Form.LevelNo = 1;
  if (first_game_) {
    StartFirstGame();
    return;
  }
  TitleLoop();
}

void GForm::StartFirstGame() {
  // The choices the player would have made on the options screen.
  controls_[RealO].value = !first_game_->wierd;
  controls_[WierdO].value = first_game_->wierd;
  controls_[CollisionO].value = first_game_->collision;
  DoOptions();
  cmdStart_Click();
}

bool GForm::PumpCounted(int count) {
  // The pumps are counted in runs while nothing happens, so the loop can
  // sleep on events instead of spinning. LoopIndex is shared: a game
  // started from inside this loop leaves its texture count there, and the
  // loop carries on from that value, as a counted loop does.
  KORVAN_MOD& mod = state_->Mod;
  for (mod.LoopIndex = 1; mod.LoopIndex <= count;) {
    const Integer at = mod.LoopIndex;
    const int calls = platform_.pump.PumpWhileIdle(count - at + 1);
    if (ending_) return false;
    mod.LoopIndex = static_cast<Integer>(mod.LoopIndex != at ? mod.LoopIndex + 1 : at + calls);
  }
  return true;
}

void GForm::TitleLoop() {
  Window& window = platform_.window;
  do {
    if (!PumpCounted(kTitleHalfPumps)) return;
    // The pass runs to its end: S in its first half still gets the prompt,
    // over the options, until the clear that ends the pass.
    window.Print(" ");
    window.Print(text::kPrompt);
    if (!PumpCounted(kTitleHalfPumps)) return;
    window.Clear();
  } while (!state_->Form.OptionsShown);
}

void GForm::DoOptions() {
  // Each visit to the options starts with no control focused, so the first
  // Tab always lands on Start, whatever was focused on the visit before.
  if (!controls_.AnyShown()) controls_.SetFocus(kNoControl);
  comforts_.OptionsShown();
  state_->Form.OptionsShown = true;
  platform_.window.SetPicture(Picture());
  platform_.window.Clear();
  ShowOptionControls();
}

void GForm::ShowOptionControls() {
  for (int id : {LevelF, CollisionF, StyleF, cmdStart}) controls_[id].visible = true;
  platform_.presenter.Invalidate();
}

void GForm::LevelO_Click(int index) { state_->Form.LevelNo = static_cast<Byte>(index); }

Expected<Picture, FileError> GForm::LoadPicture(const std::string& path) {
  auto picture = platform_.files.LoadPicture(path);
  if (!picture)
    platform_.boxes.MsgBox("The game cannot load " + path + ":\n" + picture.error().reason, mb::kStop, "");
  return picture;
}

void GForm::cmdStart_Click() {
  if (games_running_ >= kMaxNestedGames) {
    // Before anything is loaded: the running game carries on as it was.
    platform_.boxes.MsgBox(text::kTooDeepBefore + Decimal(kMaxNestedGames) + text::kTooDeepAfter, mb::kStop, "");
    return;
  }
  const std::string app = platform_.folder.AppPath();
  const std::string folder = app + "/" + TextureSet() + "/";
  KORVAN_MOD& mod = state_->Mod;
  // Each picture is capped, and so is the set: eight pictures at the cap,
  // each a few kilobytes of run-length code, would hold half a gigabyte
  // before the surfaces copy them.
  std::int64_t set_pixels = 0;
  for (mod.LoopIndex = 1; mod.LoopIndex <= 8; ++mod.LoopIndex) {
    const int n = mod.LoopIndex;
    const std::string path = folder + Decimal(n) + ".bmp";
    auto wall = LoadPicture(path);
    if (!wall) return;
    set_pixels += std::int64_t{wall->width} * wall->height;
    if (set_pixels > kMaxPicturePixels) {
      platform_.boxes.MsgBox("The game cannot load " + path + ":\nthe " + TextureSet() +
                                 " pictures together have more than " + std::to_string(kMaxPicturePixels) +
                                 " pixels, more than a set of walls may hold",
                             mb::kStop, "");
      return;
    }
    WallPic[static_cast<std::size_t>(n - 1)].SetPicture(std::move(*wall), true);
  }
  std::string level_path = platform_.folder.LevelsPath() + "/" + Decimal(state_->Form.LevelNo) + ".bmp";
  // The first game's own level, once; later games play the chosen level.
  if (first_game_) level_path = first_game_->level_path;
  first_game_.reset();
  // Wider than a level can be (256 is still read, as far as the row counter
  // goes): refused from the header, before a few bytes of run-length code
  // can claim 4096 x 4096 pixels to decode.
  if (const auto width = platform_.files.HeaderWidth(level_path); width && *width > kMaxLevelSide + 1) {
    platform_.boxes.MsgBox("The game cannot load " + level_path + ":\n" +
                               LevelLoadError{LevelLoadFault::kTooWide, *width}.Message(),
                           mb::kStop, "");
    return;
  }
  auto level = LoadPicture(level_path);
  if (!level) return;
  LevelPic.SetPicture(std::move(*level), true);
  for (int id : {LevelF, CollisionF, StyleF, cmdStart}) controls_[id].visible = false;
  platform_.presenter.Invalidate();
  if (controls_[CollisionO].value) state_->Form.CollisionOn = true;
  if (const auto loaded = LoadLevel(); !loaded) {
    // A level the game cannot read: say which and why over the options
    // screen, and let the player choose again.
    ShowOptionControls();
    platform_.boxes.MsgBox("The game cannot load " + level_path + ":\n" + loaded.error().Message(), mb::kStop, "");
    return;
  }
  if (start_listener_) start_listener_();
  const bool own_level = level_path == platform_.folder.AppPath() + "/Levels/" + Decimal(state_->Form.LevelNo) + ".bmp";
  const MovingRules rules{state_->Form.CollisionOn != 0, state_->Choices.wall_sliding,
                          state_->Choices.mouse_turning};
  record_names_.push_back(RecordName(state_->Form.LevelNo, level_path, own_level, TextureSet(), rules));
  ++games_running_;
  ++games_started_;
  MainLoop();
  --games_running_;
  record_names_.pop_back();
}

std::string GForm::TextureSet() const { return controls_[RealO].value ? "Real" : "Wierd"; }

Expected<void, LevelLoadError> GForm::LoadLevel() { return mc::LoadLevel(*state_, LevelPic); }

void GForm::MainLoop() {
  GameFields& form = state_->Form;
  Window& window = platform_.window;
  // Rebuilds the map the Start handler has just loaded from the same
  // picture; a failure here leaves the map as that load made it.
  (void)LoadLevel();
  FrameIo frame{platform_.keys, window, PB, WallPic, &comforts_};
  std::optional<SmoothMotion> smooth;
  if (SmoothMotion::Wanted(platform_.presenter)) smooth.emplace(*state_, WallPic, PB, platform_.presenter);
  comforts_.GameStarted(*state_, WallPic);
  // This game's own frames: a game played inside it counts its own.
  int frames = 0;
  MoveReport last_move;
  frame.move = &last_move;
  const long started_before = games_started_;
  for (;;) {
    platform_.pump.DoEvents();
    if (ending_) return;  // the window is gone: nothing more is drawn
    HoldPointerWhilePlaying();
    window.SetPlaying(true);
    ++frames;
    if (RunFrame(*state_, frame) != FrameEnd::kDrawn) break;
    ShowView(smooth ? &*smooth : nullptr);
  }
  // The question is answered with the pointer too.
  if (state_->Choices.mouse_turning) window.CapturePointer(false);
  window.SetPlaying(false);
  smooth.reset();  // the boxes below show the last frame's picture alone
  comforts_.LevelCompleted();
  // A time is a walk from this game's start to its own exit. A game played
  // inside this one left its own map and its player here, on its exit or
  // off its map: that walk was timed by the game that made it.
  const bool own_walk = games_started_ == started_before;
  if (records_ && !record_names_.empty() && own_walk) {
    comforts_.ShowRecord(last_move.reached_exit ? records_->Finished(record_names_.back(), frames).Text()
                                                : std::string(kOffTheMapText));
    platform_.presenter.Invalidate();
  }
  const std::string question = text::kQuestionBefore + Decimal(form.LevelNo) + text::kQuestionAfter;
  const int answer = platform_.boxes.MsgBox(question, mb::kYesNo + mb::kQuestion, text::kQuestionTitle);
  comforts_.HideRecord();
  if (answer == mb::kYes) {
    window.Clear();
    DoOptions();
    return;
  }
  platform_.boxes.MsgBox(text::kFarewell, mb::kInformation, text::kThanksTitle);
  window.Close();
  ending_ = true;
}

void GForm::ShowView(SmoothMotion* smooth) {
  if (view_listener_) view_listener_(PB);
  const FrameView view{PB, kViewWidth, kViewHeight, kViewScale};
  if (!smooth) return platform_.presenter.ShowFrame(view);
  smooth->FrameDrawn();
  platform_.presenter.ShowFrame(view, smooth->Pictures());
}

void GForm::HoldPointerWhilePlaying() {
  // Asked every frame, so the pointer comes back once the options, the map
  // or a box are gone, and once the window has the focus again.
  if (!state_->Choices.mouse_turning) return;
  platform_.window.CapturePointer(!controls_.AnyShown() && !comforts_.MapShown());
}

void GForm::Form_KeyDown(int keyCode, int /*shift*/) {
  switch (keyCode) {
    case vk::kS:
      DoOptions();
      break;
    case vk::kEscape:
      Quit();
      break;
    case vk::kC:
      Screenshot();
      break;
    case vk::kM:
      if (comforts_.ToggleMap()) platform_.presenter.Invalidate();
      break;
    default:
      break;  // the arrow keys are polled, not handled here
  }
}

void GForm::Form_KeyUp(int /*keyCode*/, int /*shift*/) {}

void GForm::Quit() {
  // Let go before the window hides, so the desktop has its pointer and
  // keyboard back for the boxes.
  if (state_->Choices.mouse_turning) platform_.window.CapturePointer(false);
  platform_.window.Hide();
  platform_.boxes.MsgBox(text::kEarlyVersionFarewell, mb::kInformation, text::kThanksTitle);
  platform_.boxes.MsgBox(text::kRevertText, mb::kInformation, text::kRevertTitle);
  screen_res_.RestoreOriginalRes();
  // The game ends here; the window's unload handler does not run, so the
  // display is restored once.
  ending_ = true;
}

void GForm::Screenshot() {
  PB.SetBackground(PB.CurrentImage());
  const Picture& shot = PB.Background();
  // Each folder tried, with the reason it failed, for the box.
  std::vector<std::string> failures;
  // A portable copy keeps the picture beside itself. An installed copy's
  // folder belongs to the system, even where it could be written (as
  // root): its pictures go to the player's own folder, as do a portable
  // copy's when its folder cannot be written.
  if (!platform_.folder.Installed()) {
    const auto saved = platform_.files.SavePicture(platform_.folder.AppPath() + "/Pic.bmp", shot);
    if (saved) {
      platform_.window.ShowNotice(text::kSavedPicture, kNoticeMilliseconds);
      return;
    }
    failures.push_back("as " + saved.error().path + ":\n" + saved.error().reason);
  }
  const std::string user_folder = platform_.folder.UserDataPath();
  if (user_folder.empty()) {
    failures.push_back(
        "in the player's folder for the game ($XDG_DATA_HOME/mazecaster or ~/.local/share/mazecaster):\nit could "
        "not be found or made");
  } else {
    const std::string target = user_folder + "/Pic.bmp";
    const auto kept = platform_.files.SavePicture(target, shot);
    if (kept) {
      // Not where a player looks first, so say where it went.
      std::fprintf(stderr, "mazecaster: screenshot saved as %s\n", target.c_str());
      platform_.window.ShowNotice(text::kSavedPicture, kNoticeMilliseconds);
      return;
    }
    failures.push_back("as " + kept.error().path + ":\n" + kept.error().reason);
  }
  // Every place tried, each with its reason.
  std::string why = "The screenshot could not be saved";
  for (std::size_t i = 0; i < failures.size(); ++i) why += (i == 0 ? " " : "\nnor ") + failures[i];
  platform_.boxes.MsgBox(why, mb::kStop, "");
}

void GForm::Form_Unload() { screen_res_.RestoreOriginalRes(); }

void GForm::EndGame() {
  // Closed from outside (the desktop, a signal): the window's own close, so
  // the display is restored, and then every loop ends.
  if (ending_) return;
  platform_.window.Close();
  ending_ = true;
}

}  // namespace mc
