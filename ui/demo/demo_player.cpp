#include "ui/demo/demo_player.h"

#include <algorithm>
#include <thread>

namespace mc::demo {

namespace {

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on a
// literal + string + literal.
std::string InQuotes(const std::string& text) {
  std::string quoted(1, '"');
  quoted += text;
  quoted += '"';
  return quoted;
}

// A record as a message quotes it: a demo may hold words of any length.
std::string Quoted(const Entry& entry) { return InQuotes(QuoteStart(FormatRecord(entry.record))); }

std::string Hex(std::uint32_t value) {
  char text[12];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(value));
  return text;
}

}  // namespace

class DemoPlayer::Pump final : public EventPump {
 public:
  explicit Pump(DemoPlayer& player) : p_(player) {}
  void DoEvents() override {
    Begin(PumpKind::kEvents, "to handle the window's events");
    if (p_.options_.paced) p_.inner_.pump.DoEvents();
    p_.DispatchToEnd();
  }
  int PumpWhileIdle(int calls) override {
    const std::optional<long> planned_end = Begin(PumpKind::kIdle, "to wait on the title screen");
    if (p_.stopped_) return calls;
    // Waits first, as long as the session did, then hands over what came.
    const long planned = std::clamp<long>(planned_end.value_or(calls), 1, calls);
    for (long done = 0; p_.options_.paced && done < planned && !p_.stopped_;)
      done += p_.inner_.pump.PumpWhileIdle(static_cast<int>(planned - done));
    const long counted = p_.DispatchToEnd();
    if (p_.stopped_) return calls;
    if (counted < 1 || counted > calls)
      p_.Diverge("the title screen waits for at most " + std::to_string(calls) + " pumps, where the demo counts " +
                 std::to_string(counted));
    return static_cast<int>(counted);
  }
  void WaitEvents() override {
    const std::optional<long> planned_end = Begin(PumpKind::kWait, "to wait for the player");
    if (p_.stopped_) {
      if (p_.options_.paced) p_.inner_.pump.WaitEvents();
      return;
    }
    p_.Linger(planned_end.value_or(0));
    p_.DispatchToEnd();
  }

 private:
  // The planned end of a title-screen run or options-screen wait.
  std::optional<long> Begin(PumpKind kind, const std::string& wanted) {
    if (p_.stopped_) return std::nullopt;
    const Entry entry = p_.Next("the game went on " + wanted);
    const auto* begin = std::get_if<PumpBegin>(&entry.record);
    if (!begin || begin->kind != kind)
      p_.Diverge("the game went on " + wanted + ", where the demo has " + Quoted(entry));
    return kind == PumpKind::kEvents ? std::nullopt : p_.NextPlannedEnd();
  }

  DemoPlayer& p_;
};

class DemoPlayer::Keys final : public KeyState {
 public:
  explicit Keys(DemoPlayer& player) : p_(player) {}
  std::int16_t GetKeyState(int virtualKey) override {
    if (p_.stopped_) return 0;
    const std::string wanted = "the game asked whether key " + std::to_string(virtualKey) + " is held";
    const Entry entry = p_.Next(wanted);
    const auto* poll = std::get_if<Poll>(&entry.record);
    if (!poll || poll->key != virtualKey) p_.Diverge(wanted + ", where the demo has " + Quoted(entry));
    return static_cast<std::int16_t>(poll->word);
  }

 private:
  DemoPlayer& p_;
};

class DemoPlayer::Boxes final : public MessageBoxes {
 public:
  explicit Boxes(DemoPlayer& player) : p_(player) {}
  int MsgBox(const std::string& text, int style, const std::string& title) override {
    p_.box_titles_.push_back(title);
    if (p_.stopped_) {
      if (p_.options_.paced) return p_.inner_.boxes.MsgBox(text, style, title);
      // Nobody to answer at full speed: the answer that closes the box.
      return (style & mb::kButtonsMask) == mb::kYesNo ? mb::kNo : mb::kOk;
    }
    const std::string wanted = "the game showed the box " + InQuotes(title.empty() ? std::string(kGameName) : title);
    // The recorder writes the game's state before every box: a demo
    // without it cannot show that it replays as it was recorded.
    const Entry state = p_.Next(wanted);
    const auto* checkpoint = std::get_if<Checkpoint>(&state.record);
    if (!checkpoint)
      p_.Diverge(wanted + ", where the demo has " + Quoted(state) + " instead of the game's state before a box");
    p_.VerifyCheckpoint(*checkpoint);
    const Entry answer = p_.Next(wanted);
    const auto* box = std::get_if<Box>(&answer.record);
    if (!box) p_.Diverge(wanted + ", where the demo has " + Quoted(answer));
    if (p_.options_.paced && p_.options_.boxes) p_.options_.boxes->ShowForReplay(text, style, title, box->ms);
    return box->answer;
  }

 private:
  DemoPlayer& p_;
};

class DemoPlayer::Files final : public PictureFiles {
 public:
  explicit Files(DemoPlayer& player) : p_(player) {}
  Expected<Picture, FileError> LoadPicture(const std::string& path) override {
    auto picture = p_.inner_.files.LoadPicture(path);
    if (!picture || p_.stopped_) return picture;
    const std::string within = PathWithinGame(path);
    const std::string wanted = "the game loaded " + within;
    const Entry entry = p_.Next(wanted);
    const auto* file = std::get_if<File>(&entry.record);
    if (!file || file->path != within) p_.Diverge(wanted + ", where the demo has " + Quoted(entry));
    if (const std::uint32_t crc = PictureCrc(*picture); crc != file->crc)
      p_.Diverge(within + " is not the picture the demo was recorded with (its CRC-32 is " + Hex(crc) +
                 ", the demo's " + Hex(file->crc) + ")");
    return picture;
  }
  Expected<void, FileError> SavePicture(const std::string& path, const Picture& picture) override {
    return p_.inner_.files.SavePicture(path, picture);
  }

 private:
  DemoPlayer& p_;
};

// The display as the session found it: a replay changes no mode of the
// real display, and takes the same path through start-up on any of them.
class DemoPlayer::Modes final : public DisplayModes {
 public:
  explicit Modes(DemoPlayer& player) : p_(player) {}
  int DesktopWidth() override {
    if (p_.stopped_) return 0;
    const Entry entry = p_.Next("the game read the desktop's width");
    const auto* width = std::get_if<demo::DesktopWidth>(&entry.record);
    if (!width) p_.Diverge("the game read the desktop's width, where the demo has " + Quoted(entry));
    return width->width;
  }
  std::optional<DisplayMode> EnumDisplaySettings(int n) override {
    if (p_.stopped_) return std::nullopt;
    const std::string wanted = "the game read display mode " + std::to_string(n);
    const Entry entry = p_.Next(wanted);
    const auto* listed = std::get_if<ListedMode>(&entry.record);
    if (!listed || listed->n != n) p_.Diverge(wanted + ", where the demo has " + Quoted(entry));
    return listed->mode;
  }
  int ChangeDisplaySettings(const DisplayMode& /*mode*/) override {
    if (p_.stopped_) return disp::kFailed;
    const Entry entry = p_.Next("the game switched the display's mode");
    const auto* change = std::get_if<ModeChange>(&entry.record);
    if (!change) p_.Diverge("the game switched the display's mode, where the demo has " + Quoted(entry));
    return change->result;
  }

 private:
  DemoPlayer& p_;
};

class DemoPlayer::PlaybackWindow final : public ForwardingWindow {
 public:
  PlaybackWindow(Window& inner, DemoPlayer& player) : ForwardingWindow(inner), p_(player) {}

  void PresentScaled(const Surface& picture, int width, int height) override {
    ++p_.frames_;
    p_.last_view_.Keep(picture, width, height);
    inner_.PresentScaled(picture, width, height);
  }
  void PresentSmooth(const Surface* frame_view, const Surface& shown, int width, int height) override {
    if (frame_view) {
      ++p_.frames_;
      p_.last_view_.Keep(*frame_view, width, height);
    }
    inner_.PresentSmooth(frame_view, shown, width, height);
  }
  // The game's handlers are the demo's to call. The real window keeps only
  // the desktop's close, which ends the replay, and the last word.
  void SetHandlers(WindowHandlers handlers) override {
    p_.game_handlers_ = handlers;
    WindowHandlers real;
    real.unload = handlers.unload;
    real.close_requested = [this] {
      p_.stopped_ = true;
      if (p_.game_handlers_.close_requested) p_.game_handlers_.close_requested();
    };
    inner_.SetHandlers(std::move(real));
  }

 private:
  DemoPlayer& p_;
};

DemoPlayer::DemoPlayer(const Platform& inner, DemoReader reader, DemoOutline outline, PlayOptions options)
    : reader_(std::move(reader)),
      outline_(std::move(outline)),
      options_(options),
      inner_(inner),
      pump_(std::make_unique<Pump>(*this)),
      keys_(std::make_unique<Keys>(*this)),
      boxes_(std::make_unique<Boxes>(*this)),
      files_(std::make_unique<Files>(*this)),
      modes_(std::make_unique<Modes>(*this)),
      window_(std::make_unique<PlaybackWindow>(inner.window, *this)),
      services_(inner.With(*window_).With(*pump_).With(*keys_).With(*boxes_).With(*files_).With(*modes_)) {}

DemoPlayer::~DemoPlayer() = default;

void DemoPlayer::Attach(GForm& form) {
  form_ = &form;
  form.SetStartListener([this] {
    if (stopped_) return;
    const GameFields& fields = form_->State().Form;
    const Start now{fields.LevelNo, form_->TextureSet(), fields.CollisionOn};
    const std::string wanted = "the game started " + FormatRecord(now);
    const Entry entry = Next(wanted);
    const auto* start = std::get_if<Start>(&entry.record);
    if (!start || start->level != now.level || start->set != now.set || start->collision != now.collision)
      Diverge(wanted + ", where the demo has " + Quoted(entry));
  });
}

void DemoPlayer::Finish() {
  if (stopped_) return;
  const Entry entry = Next("the game ended");
  if (!std::holds_alternative<End>(entry.record)) Diverge("the game ended, where the demo has " + Quoted(entry));
}

Entry DemoPlayer::Next(const std::string& wanted) {
  auto next = reader_.Next();
  // The demo was read whole before the game started; an error now means
  // the file changed since, or cannot be read any more.
  if (!next) Diverge(next.error());
  if (!*next) {
    const std::string where = reader_.CutInALine() ? " (its last line is cut off)" : "";
    Diverge(wanted + ", but the demo ends before that: it was cut short" + where + " or belongs to another game");
  }
  line_ = (*next)->line;
  return std::move(**next);
}

void DemoPlayer::Diverge(const std::string& why) {
  const std::string where = Where();
  stopped_ = diverged_ = true;
  // Unwinds every nested loop of the game to RunGame's one catch.
  throw Divergence(options_.name + ": " + where + ": " + why);
}

std::string DemoPlayer::Where() const {
  const long frame = form_ ? form_->State().Form.FrameCount : 0;
  return "frame " + std::to_string(frame) + " (line " + std::to_string(line_) + " of the demo)";
}

std::optional<long> DemoPlayer::NextPlannedEnd() {
  if (timed_read_ >= outline_.timed_ends.size()) return std::nullopt;
  const std::int32_t end = outline_.timed_ends[timed_read_++];
  if (end < 0) return std::nullopt;
  return end;
}

long DemoPlayer::DispatchToEnd() {
  while (!stopped_) {
    const Entry entry = Next("the game handled the window's events");
    if (const auto* end = std::get_if<PumpEnd>(&entry.record)) return end->value;
    if (!IsEvent(entry.record)) Diverge("the game had handled the window's events, where the demo has " + Quoted(entry));
    Deliver(entry);
  }
  return 0;
}

void DemoPlayer::Deliver(const Entry& entry) {
  const WindowHandlers& h = game_handlers_;
  if (const auto* key = std::get_if<KeyDown>(&entry.record)) {
    if (h.key_down) h.key_down(key->key, key->shift);
  } else if (const auto* key_up = std::get_if<KeyUp>(&entry.record)) {
    if (h.key_up) h.key_up(key_up->key);
  } else if (const auto* mouse = std::get_if<Mouse>(&entry.record)) {
    int x = mouse->x, y = mouse->y;
    if (!mouse->control.empty()) {
      if (!form_) Diverge("a click on " + QuoteStart(mouse->control) + " with no game to click in");
      const ControlSet& controls = form_->Controls();
      const int id = ControlByDemoName(controls, mouse->control);
      if (id == kNoControl)
        Diverge("the demo clicks " + QuoteStart(mouse->control) + ", a control the game does not have");
      if (!controls.IsShown(id)) Diverge("the demo clicks " + mouse->control + ", which is not on the screen");
      const Rect r = controls.WindowRect(id);
      x = r.x + r.w / 2;
      y = r.y + r.h / 2;
    }
    const auto& handler = mouse->down ? h.mouse_down : h.mouse_up;
    if (handler) handler(x, y);
  } else if (std::holds_alternative<Close>(entry.record)) {
    if (h.close_requested) h.close_requested();
  }
}

void DemoPlayer::VerifyCheckpoint(const Checkpoint& recorded) {
  if (!form_) return;
  const GameState& state = form_->State();
  const Checkpoint now{state.Form.FrameCount, state.Mod.PlayerX, state.Mod.PlayerY, state.Mod.Angle,
                       last_view_.Crc()};
  if (now.frame != recorded.frame || now.x != recorded.x || now.y != recorded.y || now.angle != recorded.angle)
    Diverge("the game stands at " + FormatRecord(now) + ", where the demo has " + FormatRecord(recorded));
  if (now.crc != recorded.crc)
    Diverge("the view differs from the recorded one (CRC-32 " + Hex(now.crc) + ", the demo's " + Hex(recorded.crc) +
            ")");
}

void DemoPlayer::Linger(long ms) {
  if (!options_.paced) return;
  const Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
  while (!stopped_ && Clock::now() < until) {
    inner_.pump.DoEvents();
    const auto left = until - Clock::now();
    std::this_thread::sleep_for(std::min<Clock::duration>(left, std::chrono::milliseconds(20)));
  }
}

}  // namespace mc::demo
