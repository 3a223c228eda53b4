#include "platform/scripted/scripted.h"

#include <algorithm>


namespace mc {

std::int16_t ScriptedKeys::GetKeyState(int virtualKey) {
  ++polls_[virtualKey];
  if (auto it = scripted_.find(virtualKey); it != scripted_.end() && !it->second.empty()) {
    const bool held = it->second.front();
    it->second.pop_front();
    return held ? kHeldKeyWord : 0;
  }
  if (held_.contains(virtualKey)) return kHeldKeyWord;
  return events_ ? events_->GetKeyState(virtualKey) : 0;
}

int ScriptedKeys::Polls(int key) const {
  const auto it = polls_.find(key);
  return it == polls_.end() ? 0 : it->second;
}

void ScriptedPump::DoEvents() {
  const long call = ++calls_;
  if (router_) router_->Drain();
  if (each_call_) each_call_(call);
  // Only what is pending when the call starts runs now; events that handlers
  // post wait for the next call, as a real queue's would.
  std::deque<Event> due;
  due.swap(posted_);
  while (!scheduled_.empty() && scheduled_.begin()->first <= call) {
    due.push_back(std::move(scheduled_.begin()->second));
    scheduled_.erase(scheduled_.begin());
  }
  handled_ += static_cast<long>(due.size());
  for (auto& event : due) event();
}

int ScriptedPump::PumpWhileIdle(int calls) {
  if (skip_idle_ && !each_call_) {
    // Up to the call at which something is due, or the end of the run.
    long last = calls_ + calls;
    if (!posted_.empty()) last = calls_ + 1;
    if (!scheduled_.empty()) last = std::min(last, std::max(scheduled_.begin()->first, calls_ + 1));
    const int counted = static_cast<int>(last - calls_);
    calls_ = last - 1;
    DoEvents();
    return counted;
  }
  for (int call = 1; call <= calls; ++call) {
    const long before = handled_;
    DoEvents();
    if (handled_ != before) return call;
  }
  return calls;
}

int ScriptedMessageBoxes::MsgBox(const std::string& text, int style, const std::string& title) {
  shown_.push_back({text, style, title});
  if (hook_) hook_(shown_.back());
  // A box with only OK can answer nothing else; prepared answers are for
  // questions.
  if ((style & mb::kButtonsMask) != mb::kYesNo) return mb::kOk;
  if (!answers_.empty()) {
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  return mb::kNo;  // unprepared questions get the answer that ends things
}

ScriptedWindow::ScriptedWindow(const Font& font) : DrawingWindow(font) {
  // A size no caller asks for, so a test sees whether the game sized it.
  DrawingSurface().Resize(641, 481);
  DrawingWindow::Clear();
}

void ScriptedWindow::SetCaption(const std::string& caption) {
  caption_ = caption;
  captions_.push_back(caption);
  DrawingWindow::SetCaption(caption);
}

void ScriptedWindow::Print(const std::string& line) {
  printed_.push_back(line);
  DrawingWindow::Print(line);
}

void ScriptedWindow::Clear() {
  ++clears_;
  printed_.clear();
  DrawingWindow::Clear();
}

void ScriptedWindow::Move(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  DrawingSurface().Resize(TwipsToPixels(width), TwipsToPixels(height));
  MarkDirty();
}

void ScriptedWindow::Present() {
  ++presents_;
  DrawingWindow::Present();
}

void ScriptedWindow::PresentScaled(const Surface& picture, int width, int height) {
  ++presents_;
  DrawingWindow::PresentScaled(picture, width, height);
}

void ScriptedWindow::Deliver(const InputEvent& event) {
  if (!router_) return;
  router_->Queue().Post(event);
  router_->HandleQueued();
}

void ScriptedWindow::PressKey(int virtualKey, bool shift) {
  KeyDown(virtualKey, shift);
  KeyUp(virtualKey);
}

void ScriptedWindow::KeyDown(int virtualKey, bool shift, bool alt) {
  Deliver(InputEvent::KeyDown(virtualKey, shift, alt));
}

void ScriptedWindow::KeyUp(int virtualKey) { Deliver(InputEvent::KeyUp(virtualKey)); }

void ScriptedWindow::ClickAt(int x, int y) {
  Deliver(InputEvent::Pointer(true, x, y));
  Deliver(InputEvent::Pointer(false, x, y));
}

void ScriptedWindow::RequestClose() { Deliver(InputEvent::Of(InputKind::kCloseRequested)); }

Surface ScriptedWindow::Composite() const {
  Surface shown = Drawing().Drawing();
  if (CurrentOverlay().paint) CurrentOverlay().paint(shown);
  return shown;
}

bool ScriptedWindow::ShowScaled(const Surface& picture, int width, int height) {
  // The view alone only when the part, scaled, is what the drawing really
  // shows (a kept view: the part itself, still to be enlarged), judged on
  // every eighth row: a wrong part or scale shows on all of them.
  const auto holds_part = [&picture](const Surface& surface, int factor) {
    for (int y = 0; y < surface.Height(); y += 8)
      for (int x = 0; x < surface.Width(); ++x)
        if (surface.Row(y)[x] != picture.Row(y / factor)[x / factor]) return false;
    return true;
  };
  const Surface* kept = Drawing().KeptView();
  if (kept ? holds_part(*kept, 1) : holds_part(Drawing().Drawing(), Drawing().Width() / width)) {
    ++view_presents_;
    shown_ = nullptr;
    view_shown_ = true;
    return true;
  }
  // Another picture in the drawing's place (one drawn between frames): the
  // screen shows it enlarged, as a player's window would.
  scaled_.Resize(Drawing().Width(), Drawing().Height());
  StretchBlt(scaled_, 0, 0, scaled_.Width(), scaled_.Height(), picture, 0, 0, width, height);
  shown_ = &scaled_;
  view_shown_ = false;
  return true;
}

Expected<Picture, FileError> ScriptedPictureFiles::LoadPicture(const std::string& path) {
  ++loads_[path];
  const auto it = files_.find(path);
  if (it == files_.end()) return Fail(FileError{path, "the file does not exist"});
  return it->second;
}

std::optional<int> ScriptedPictureFiles::HeaderWidth(const std::string& path) {
  const auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return it->second.width;
}

Expected<void, FileError> ScriptedPictureFiles::SavePicture(const std::string& path, const Picture& picture) {
  for (const auto& [prefix, reason] : write_failures_)
    if (path.starts_with(prefix)) return Fail(FileError{path, reason});
  files_[path] = picture;
  return {};
}

int ScriptedPictureFiles::Loads(const std::string& path) const {
  const auto it = loads_.find(path);
  return it == loads_.end() ? 0 : it->second;
}

ScriptedPlatform::ScriptedPlatform() {
  window.UsePresenter(presenter);
  window.FeedInput(router);
  keys.FollowEvents(router);
  pump.DrainEachCall(router);
}

void ScriptedPlatform::UsePlayerKeys(PlayerKeys chosen) {
  player_keys = std::move(chosen);
  player_keys.Connect(sound, window, nullptr);
}

void ScriptedPlatform::PressPlayerKey(KeyChord chord) {
  window.KeyDown(chord.key, false, chord.alt);
  window.KeyUp(chord.key);
}

}  // namespace mc
