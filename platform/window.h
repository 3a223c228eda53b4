#pragma once
// The game's one window, as the game sees it: a caption, a background
// picture, printed text, a drawing surface that keeps what is drawn on it,
// and its comings and goings.

#include <functional>
#include <utility>
#include <string>

#include "platform/picture.h"

namespace mc {

class Surface;

// The screen is taken to have 96 dots an inch, 15 twips a pixel: the
// window's layout is designed in twips at that density.
inline constexpr int kTwipsPerPixel = 15;
// Rounds a length in twips to whole pixels.
constexpr int TwipsToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

// What the window tells the game, through the input router's drain: keys
// as the game's virtual key codes past the bindings; mouse in pixels.
struct WindowHandlers {
  std::function<void(int virtualKey, bool shift)> key_down;
  std::function<void(int virtualKey)> key_up;
  std::function<void(int x, int y)> mouse_down;
  std::function<void(int x, int y)> mouse_up;
  // The desktop asked the window to close (its close button, a log-out).
  std::function<void()> close_requested;
  // The window is closing: the last word before it goes.
  std::function<void()> unload;
};

// The window's controls, painted over its drawing at every present.
struct Overlay {
  // Whether any control shows at all.
  std::function<bool()> showing;
  std::function<void(Surface&)> paint;
  // Whether what shows hides the view (the controls, the map), so that a
  // new picture of it under them would show nothing; a hint in a corner
  // does not. Empty: whatever shows hides it.
  std::function<bool()> hides_view;
};

// The verbs a window has. How the game's frames reach the screen (scaling,
// pacing, the pictures between frames) is the presenter's
// (platform/presenter.h), not the window's.
class Window {
 public:
  virtual ~Window() = default;

  virtual void SetCaption(const std::string& caption) = 0;
  // The picture drawn at the top-left under everything else; an empty
  // picture leaves the plain background colour.
  virtual void SetPicture(Picture picture) = 0;
  virtual void SetTextColor(Pixel color) = 0;
  // Prints one line at the print position and moves it to the next line.
  virtual void Print(const std::string& line) = 0;
  // Removes printed and drawn content and returns the print position to the
  // top-left corner.
  virtual void Clear() = 0;
  // Puts the window on the screen, or takes it off.
  virtual void SetShown(bool shown) = 0;
  void Show() { SetShown(true); }
  void Hide() { SetShown(false); }
  // Position and size in twips.
  virtual void Move(int left, int top, int width, int height) = 0;
  int TwipsPerPixelX() const { return kTwipsPerPixel; }
  int TwipsPerPixelY() const { return kTwipsPerPixel; }
  // What the game draws on; it stays on the window until cleared, and the
  // player sees it once presented.
  virtual Surface& DrawingSurface() = 0;
  virtual void SetHandlers(WindowHandlers handlers) = 0;
  virtual void SetOverlay(Overlay overlay) = 0;
  // Takes the pointer for turning (hidden, its motion counted, not its
  // place) or lets it go. Asked every frame of play by a player who turns
  // with the mouse; the window holds it only while it has the focus, and
  // a message box lets it go. A window with no pointer ignores it.
  virtual void CapturePointer(bool captured) { (void)captured; }
  // Frames of play are running (or no longer are): the pointer would stand
  // in the middle of the view, so it is hidden over the picture until it
  // moves over something to click (the options, a box). Told every frame
  // of play. A window with no pointer ignores it.
  virtual void SetPlaying(bool playing) { (void)playing; }
  // A short line in a corner of the screen for a moment, over the picture
  // and never in it: not in the view, a screenshot or a demo's views.
  virtual void ShowNotice(std::string text, int milliseconds) {
    (void)text;
    (void)milliseconds;
  }
  // Closes the window; its unload handler runs first.
  virtual void Close() = 0;
};

// What every backend's window does alike: it keeps the handlers, and the
// first Close runs the unload handler and closes it for good.
class WindowBase : public Window {
 public:
  void SetHandlers(WindowHandlers handlers) final { handlers_ = std::move(handlers); }
  const WindowHandlers& Handlers() const { return handlers_; }
  void Close() final {
    if (closed_) return;
    // Copied: the handler may replace the handlers.
    const auto unload = handlers_.unload;
    if (unload) unload();
    closed_ = true;
    OnClosed();
  }
  bool IsClosed() const { return closed_; }

 protected:
  // The backend's part of closing, once the unload handler has run.
  virtual void OnClosed() = 0;

 private:
  WindowHandlers handlers_;
  bool closed_ = false;
};

}  // namespace mc
