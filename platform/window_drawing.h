#pragma once
// What every backend's window does alike with the game's drawing: it keeps
// it (the surface with its background picture, the printed lines and where
// the next one goes) and composes it for the screen, with the controls and
// a message box over it. `DrawingWindow` is the window built on it, which
// the desktop, the browser and the headless backends share, so that a test
// sees the very pixels a player would; each backend adds only what talks to
// its machine.

#include <chrono>
#include <string>

#include "platform/font.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace mc {

class WindowDrawing {
 public:
  // The classic dialog grey shows wherever no picture is.
  explicit WindowDrawing(const Font& font);

  // The drawing, with a kept view enlarged into it first.
  Surface& Drawing() {
    SettleView();
    return surface_;
  }
  const Surface& Drawing() const {
    SettleView();
    return surface_;
  }
  // Keeps the top-left `width` x `height` of `picture` as the drawing's
  // whole content once enlarged `factor` times, and enlarges it only when
  // the drawing is next read or drawn on; false, and nothing kept, unless
  // the enlarged part fills the drawing exactly.
  bool KeepView(const Surface& picture, int width, int height, int factor);
  // A view waits to be enlarged into the drawing.
  bool ViewKept() const { return view_kept_; }
  // That view, or none.
  const Surface* KeptView() const { return view_kept_ ? &view_ : nullptr; }
  // The drawing's size, which a kept view does not change.
  int Width() const { return surface_.Width(); }
  int Height() const { return surface_.Height(); }

  void SetPicture(Picture picture);
  void SetTextColor(Pixel color) { text_color_ = color; }
  Pixel TextColor() const { return text_color_; }
  // Prints one line at the print position and moves it to the next line.
  void Print(const std::string& line);
  // Removes what was printed and drawn; printing starts at the top again.
  void Clear();

  // Where a box of that size stands: centred over the drawing.
  struct Point {
    int x = 0, y = 0;
  };
  Point BoxOrigin(const Surface& box) const;
  // The picture for the screen: the drawing with the controls painted over
  // it, or black for a window shown only for a box, and the box on top.
  // A notice (the volume) stands in the top right corner over the controls.
  const Surface& Compose(const Overlay& overlay, const Surface* box, bool black_behind_box,
                         const std::string& notice = "");
  // The picture for the screen when the top-left `width` x `height` of
  // `picture`, enlarged, stands for the whole drawing: it, with the
  // controls and the notice painted over it.
  const Surface& ComposeScaled(const Overlay& overlay, const Surface& picture, int width, int height,
                               const std::string& notice = "");
  // What the last Compose made.
  const Surface& Composed() const { return compose_; }

 private:
  void SettleView() const;
  // The controls, and the notice in its corner, over compose_.
  void PaintOver(const Overlay& overlay, const std::string& notice);
  void PaintNotice(const std::string& notice);

  const Font& font_;
  // Mutable for the kept view: enlarged when first read, the drawing is
  // what it would have been had it been enlarged at once.
  mutable Surface surface_;
  Surface view_;
  mutable bool view_kept_ = false;
  Surface compose_;
  Pixel text_color_ = 0;
  int print_y_ = 0;
};

class DrawingWindow : public WindowBase {
 public:
  explicit DrawingWindow(const Font& font) : drawing_(font) {}

  // On the screen: shown by the game, or for a message box.
  bool OnScreen() const { return on_screen_; }
  // Something changed since the last present, and the window can show it.
  bool NeedsPresent() const { return (dirty_ || NoticeOver()) && on_screen_ && CanShow(); }
  void MarkDirty() { dirty_ = true; }
  // How many times the window has shown a picture: the pump's sign that the
  // processor (or the browser) was given away already.
  long Presents() const { return presents_; }
  // Shows the drawing, with the controls and a box over it, now.
  virtual void Present();
  // Present, for a drawing that is the top-left `width` x `height` of
  // `picture` scaled by whole pixels to fill the whole client area (a
  // frame's view, or smooth motion's picture between frames): where nothing
  // else shows over it, only that part goes to the machine, which scales it.
  virtual void PresentScaled(const Surface& picture, int width, int height);
  // Instead of drawing the top-left `width` x `height` of `picture`
  // enlarged `factor` times onto the drawing, which then fills it exactly:
  // while the screen is about to show the part alone, the part is kept and
  // enlarged into the drawing only when the drawing is next needed (a box,
  // the controls, a read). False when it is not; the caller draws.
  bool KeepView(const Surface& picture, int width, int height, int factor);
  // Whether a box or what the overlay shows hides the view (a notice in a
  // corner does not).
  bool ViewHidden() const {
    if (box_ || shown_for_box_) return true;
    if (!overlay_.showing || !overlay_.showing()) return false;
    return !overlay_.hides_view || overlay_.hides_view();
  }
  // False once the machine's window is gone for good.
  virtual bool CanShow() const { return true; }

  // A message box to draw over everything, centred, or nullptr for none.
  // A hidden window shows for the box, black behind it, and hides again
  // when the box goes. While the box is up the caption is the box's title,
  // as a desktop's task list would name a box of its own.
  void SetBox(const Surface* box, const std::string& title = "");
  // The view is kept and not yet enlarged into the drawing.
  bool ViewKept() const { return drawing_.ViewKept(); }
  // Where the box's top-left corner is, in the window's pixels.
  WindowDrawing::Point BoxOrigin() const;
  // A line in the window's top right corner for a moment (the volume),
  // over the picture on the screen only: never in the game's drawing, so
  // never in a screenshot or a demo's views.
  void ShowNotice(std::string text, int milliseconds) override;
  const std::string& Notice() const { return notice_; }

  // Window interface.
  void SetCaption(const std::string& caption) override;
  void SetPicture(Picture picture) override;
  void SetTextColor(Pixel color) override { drawing_.SetTextColor(color); }
  void Print(const std::string& line) override;
  void Clear() override;
  void SetShown(bool shown) override;
  Surface& DrawingSurface() override { return drawing_.Drawing(); }
  void SetOverlay(Overlay overlay) override;

 protected:
  const WindowDrawing& Drawing() const { return drawing_; }
  WindowDrawing& Drawing() { return drawing_; }
  const Overlay& CurrentOverlay() const { return overlay_; }
  // Whether the controls or a box show over the drawing.
  bool Covered() const {
    return box_ || shown_for_box_ || !notice_.empty() || (overlay_.showing && overlay_.showing());
  }
  void OnClosed() override;

  // The machine's part. The caption as the desktop or page shows it.
  virtual void ShowCaption(const std::string& caption) = 0;
  // Puts the window on the screen, or takes it off.
  virtual void ShowOnMachine() = 0;
  virtual void HideOnMachine() = 0;
  // Shows the composed picture, the size of the drawing, on the screen.
  virtual void ShowPicture(const Surface& shown) = 0;
  // Shows the top-left `width` x `height` of `picture` scaled to fill the
  // window, where nothing shows over it; false when the machine cannot, and
  // the whole drawing is shown instead.
  virtual bool ShowScaled(const Surface& picture, int width, int height) {
    (void)picture, (void)width, (void)height;
    return false;
  }

 private:
  // Shows the drawing with whatever stands over it.
  void PresentWhole();
  // The notice has stood its time and is still on the screen.
  bool NoticeOver() const { return !notice_.empty() && std::chrono::steady_clock::now() >= notice_until_; }

  WindowDrawing drawing_;
  Overlay overlay_;
  const Surface* box_ = nullptr;
  std::string caption_;
  std::string notice_;
  std::chrono::steady_clock::time_point notice_until_;
  bool shown_for_box_ = false;
  bool dirty_ = true;
  bool on_screen_ = false;
  long presents_ = 0;
};

}  // namespace mc
