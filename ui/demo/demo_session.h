#pragma once
// What recording and replaying a demo share: a window that passes
// everything on to the real one, the names controls go by in a demo, the
// CRC-32 that identifies a picture or a view, and the game as the taps
// watch it.

#include <cstdint>
#include <string>

#include "platform/picture.h"
#include "platform/surface.h"
#include "platform/widgets/toolkit.h"
#include "platform/window.h"
#include "ui/demo/demo_file.h"
#include "ui/gform.h"

namespace mc::demo {

// CRC-32 (zlib's) of a picture's top-left `width` x `height`, each pixel
// as its red, green and blue bytes, row by row from the top.
std::uint32_t PictureCrc(const Pixel* pixels, int stride, int width, int height);
inline std::uint32_t PictureCrc(const Picture& picture) {
  return PictureCrc(picture.pixels.data(), picture.width, picture.width, picture.height);
}

// A control's name in a demo: its own name, or with a 1-based index where
// several share it ("LevelO(3)").
std::string DemoNameOf(const ControlSet& controls, int id);
// The control a demo name stands for, or kNoControl.
int ControlByDemoName(const ControlSet& controls, const std::string& name);

// The last folder and the file name: where a picture sits within the game's
// folder, wherever that folder is.
std::string PathWithinGame(const std::string& path);

// The real window, with every call passed on; a recorder or a player
// takes over the few it needs.
class ForwardingWindow : public Window {
 public:
  explicit ForwardingWindow(Window& inner) : inner_(inner) {}

  void SetCaption(const std::string& caption) override { inner_.SetCaption(caption); }
  void SetPicture(Picture picture) override { inner_.SetPicture(std::move(picture)); }
  void SetTextColor(Pixel color) override { inner_.SetTextColor(color); }
  void Print(const std::string& line) override { inner_.Print(line); }
  void Clear() override { inner_.Clear(); }
  void SetShown(bool shown) override { inner_.SetShown(shown); }
  void Move(int left, int top, int width, int height) override { inner_.Move(left, top, width, height); }
  Surface& DrawingSurface() override { return inner_.DrawingSurface(); }
  void SetHandlers(WindowHandlers handlers) override { inner_.SetHandlers(std::move(handlers)); }
  void SetOverlay(Overlay overlay) override { inner_.SetOverlay(std::move(overlay)); }
  void CapturePointer(bool captured) override { inner_.CapturePointer(captured); }
  void Close() override { inner_.Close(); }

 protected:
  Window& inner_;
};

// The last view a frame presented, kept for the CRC a checkpoint records.
class LastView {
 public:
  void Keep(const Surface& picture, int width, int height);
  std::uint32_t Crc() const { return PictureCrc(view_); }

 private:
  Picture view_;
};

// The game a demo is recorded from or replayed into, as the taps see it:
// its state before a box, its start, its controls for naming clicks, and
// the views it presented. Empty answers before Attach.
class WatchedGame {
 public:
  // Before Form_Load: from then on the game's frames hand their views here.
  void Attach(GForm& form);
  bool Attached() const { return form_ != nullptr; }
  // The game's frame count now.
  long Frame() const;
  // The frame count, position, angle and CRC of the last view.
  Checkpoint Now() const;
  // The game as it starts: level, texture set, collision.
  Start StartNow() const;
  // The game's controls; none before Attach.
  const ControlSet* Controls() const { return form_ ? &form_->Controls() : nullptr; }

  // A frame handed its view to the presenter.
  void ViewPresented(const Surface& picture, int width, int height);
  long Frames() const { return frames_; }
  std::uint32_t LastViewCrc() const { return last_view_.Crc(); }

 private:
  GForm* form_ = nullptr;
  LastView last_view_;
  long frames_ = 0;
};

}  // namespace mc::demo
