#include "ui/demo/demo_recorder.h"

namespace mc::demo {

class DemoRecorder::Pump final : public EventPump {
 public:
  Pump(EventPump& inner, DemoRecorder& recorder) : inner_(inner), recorder_(recorder) {}
  void DoEvents() override {
    recorder_.Write(PumpBegin{PumpKind::kEvents});
    inner_.DoEvents();
    recorder_.Write(PumpEnd{0});
    recorder_.EndIfAsked();
  }
  int PumpWhileIdle(int calls) override {
    recorder_.Write(PumpBegin{PumpKind::kIdle});
    const int counted = inner_.PumpWhileIdle(calls);
    recorder_.Write(PumpEnd{counted});
    recorder_.EndIfAsked();
    return counted;
  }
  void WaitEvents() override {
    recorder_.Write(PumpBegin{PumpKind::kWait});
    const Clock::time_point start = Clock::now();
    inner_.WaitEvents();
    recorder_.Write(PumpEnd{recorder_.MillisecondsSince(start)});
    recorder_.EndIfAsked();
  }

 private:
  EventPump& inner_;
  DemoRecorder& recorder_;
};

class DemoRecorder::Keys final : public KeyState {
 public:
  Keys(KeyState& inner, DemoRecorder& recorder) : inner_(inner), recorder_(recorder) {}
  std::int16_t GetKeyState(int virtualKey) override {
    const std::int16_t word = inner_.GetKeyState(virtualKey);
    recorder_.Write(Poll{virtualKey, word});
    return word;
  }

 private:
  KeyState& inner_;
  DemoRecorder& recorder_;
};

class DemoRecorder::Boxes final : public MessageBoxes {
 public:
  Boxes(MessageBoxes& inner, DemoRecorder& recorder) : inner_(inner), recorder_(recorder) {}
  int MsgBox(const std::string& text, int style, const std::string& title) override {
    recorder_.Write(recorder_.CheckpointNow());
    const Clock::time_point start = Clock::now();
    const int answer = inner_.MsgBox(text, style, title);
    recorder_.Write(Box{answer, recorder_.MillisecondsSince(start)});
    return answer;
  }

 private:
  MessageBoxes& inner_;
  DemoRecorder& recorder_;
};

class DemoRecorder::Files final : public PictureFiles {
 public:
  Files(PictureFiles& inner, DemoRecorder& recorder) : inner_(inner), recorder_(recorder) {}
  Expected<Picture, FileError> LoadPicture(const std::string& path) override {
    auto picture = inner_.LoadPicture(path);
    // A picture that cannot be loaded brings a box, which is recorded; one
    // that loads is recorded by what it holds, so a replay can tell it
    // apart from a changed file.
    if (picture) recorder_.Write(File{PathWithinGame(path), PictureCrc(*picture)});
    return picture;
  }
  Expected<void, FileError> SavePicture(const std::string& path, const Picture& picture) override {
    return inner_.SavePicture(path, picture);
  }

 private:
  PictureFiles& inner_;
  DemoRecorder& recorder_;
};

class DemoRecorder::Modes final : public DisplayModes {
 public:
  Modes(DisplayModes& inner, DemoRecorder& recorder) : inner_(inner), recorder_(recorder) {}
  int DesktopWidth() override {
    const int width = inner_.DesktopWidth();
    recorder_.Write(demo::DesktopWidth{width});
    return width;
  }
  std::optional<DisplayMode> EnumDisplaySettings(int n) override {
    const std::optional<DisplayMode> mode = inner_.EnumDisplaySettings(n);
    recorder_.Write(ListedMode{n, mode});
    return mode;
  }
  int ChangeDisplaySettings(const DisplayMode& mode) override {
    const int result = inner_.ChangeDisplaySettings(mode);
    recorder_.Write(ModeChange{result});
    return result;
  }

 private:
  DisplayModes& inner_;
  DemoRecorder& recorder_;
};

class DemoRecorder::RecordingWindow final : public ForwardingWindow {
 public:
  RecordingWindow(Window& inner, DemoRecorder& recorder) : ForwardingWindow(inner), recorder_(recorder) {}

  void PresentScaled(const Surface& picture, int width, int height) override {
    recorder_.last_view_.Keep(picture, width, height);
    inner_.PresentScaled(picture, width, height);
  }
  void PresentSmooth(const Surface* frame_view, const Surface& shown, int width, int height) override {
    if (frame_view) recorder_.last_view_.Keep(*frame_view, width, height);
    inner_.PresentSmooth(frame_view, shown, width, height);
  }

  // Every event is written down before the game handles it.
  void SetHandlers(WindowHandlers handlers) override {
    WindowHandlers recorded = handlers;
    DemoRecorder& r = recorder_;
    if (handlers.key_down)
      recorded.key_down = [&r, h = handlers.key_down](int key, bool shift) {
        r.Write(KeyDown{key, shift});
        h(key, shift);
      };
    if (handlers.key_up)
      recorded.key_up = [&r, h = handlers.key_up](int key) {
        r.Write(KeyUp{key});
        h(key);
      };
    if (handlers.mouse_down)
      recorded.mouse_down = [&r, h = handlers.mouse_down](int x, int y) {
        r.Write(r.MouseAt(true, x, y));
        h(x, y);
      };
    if (handlers.mouse_up)
      recorded.mouse_up = [&r, h = handlers.mouse_up](int x, int y) {
        r.Write(r.MouseAt(false, x, y));
        h(x, y);
      };
    r.game_close_ = handlers.close_requested;
    if (handlers.close_requested)
      recorded.close_requested = [&r, h = handlers.close_requested] {
        r.Write(demo::Close{});
        h();
      };
    inner_.SetHandlers(std::move(recorded));
  }

 private:
  DemoRecorder& recorder_;
};

DemoRecorder::DemoRecorder(const Platform& inner, DemoWriter writer, RecordOptions options)
    : writer_(std::move(writer)),
      options_(options),
      real_boxes_(inner.boxes),
      pump_(std::make_unique<Pump>(inner.pump, *this)),
      keys_(std::make_unique<Keys>(inner.keys, *this)),
      boxes_(std::make_unique<Boxes>(inner.boxes, *this)),
      files_(std::make_unique<Files>(inner.files, *this)),
      modes_(std::make_unique<Modes>(inner.modes, *this)),
      window_(std::make_unique<RecordingWindow>(inner.window, *this)),
      services_(inner.With(*window_).With(*pump_).With(*keys_).With(*boxes_).With(*files_).With(*modes_)) {}

DemoRecorder::~DemoRecorder() = default;

void DemoRecorder::Attach(GForm& form) {
  form_ = &form;
  form.SetStartListener([this] {
    const GameFields& fields = form_->State().Form;
    Write(Start{fields.LevelNo, form_->TextureSet(), fields.CollisionOn});
  });
}

void DemoRecorder::Write(const Record& record) {
  writer_.Write(record);
  if (writer_.Failure().empty() || failure_told_) return;
  // A full disk, most likely. The session is the player's to keep or end;
  // the demo stops here either way, and replays up to here.
  failure_told_ = true;
  const int answer = real_boxes_.MsgBox(
      "The game cannot record this session any more: " + writer_.Failure() +
          ".\nThe demo ends here. Click 'Yes' to play on without recording, or 'No' to end the game.",
      mb::kYesNo + mb::kQuestion, "");
  end_asked_ = answer != mb::kYes;
}

void DemoRecorder::EndIfAsked() {
  if (!end_asked_) return;
  end_asked_ = false;
  if (game_close_) game_close_();
}

void DemoRecorder::Finish() {
  Write(End{});
  writer_.Flush();
}

long DemoRecorder::MillisecondsSince(Clock::time_point start) const {
  if (options_.fixed_wait_ms) return *options_.fixed_wait_ms;
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

Mouse DemoRecorder::MouseAt(bool down, int x, int y) const {
  const int id = form_ ? form_->Controls().ControlAt(x, y) : kNoControl;
  if (id == kNoControl) return Mouse{down, "", x, y};
  return Mouse{down, DemoNameOf(form_->Controls(), id), 0, 0};
}

Checkpoint DemoRecorder::CheckpointNow() const {
  if (!form_) return Checkpoint{};
  const GameState& state = form_->State();
  return Checkpoint{state.Form.FrameCount, state.Mod.PlayerX, state.Mod.PlayerY, state.Mod.Angle, last_view_.Crc()};
}

}  // namespace mc::demo
