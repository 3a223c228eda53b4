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
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Position and size in twips.
  virtual void Move(int left, int top, int width, int height) = 0;
  virtual int TwipsPerPixelX() const = 0;
  virtual int TwipsPerPixelY() const = 0;
  // What the game draws on; it stays on the window until cleared, and the
  // player sees it once presented.
  virtual Surface& DrawingSurface() = 0;
  // Shows the drawing, with the controls over it, now: the end of a frame.
  virtual void Present() = 0;
  // Present, for a drawing that is the top-left `width` x `height` of
  // `picture` scaled by whole pixels to fill the whole client area: where
  // nothing else shows over it, a window may hand only that part to the
  // screen and have it scaled there.
  virtual void PresentScaled(const Surface& picture, int width, int height) {
    (void)picture, (void)width, (void)height;
    Present();
  }
  // Instead of drawing the top-left `width` x `height` of `picture`
  // enlarged `factor` times onto the drawing, which then fills it exactly:
  // a window whose screen is about to show the part alone may keep the part
  // and enlarge it into the drawing only when the drawing is next needed (a
  // box, the controls, a read). False when it does not; the caller draws.
  virtual bool KeepView(const Surface& picture, int width, int height, int factor) {
    (void)picture, (void)width, (void)height, (void)factor;
    return false;
  }
  // Smooth motion. While the game waits for its next frame, a window that
  // refreshes faster than the frames come calls `draw` once a refresh, with
  // how far (0 to 1) the view has to go from the last frame's pose to this
  // frame's; empty: nothing is drawn between frames.
  using BetweenFrames = std::function<void(double fraction)>;
  virtual void SetBetweenFrames(BetweenFrames draw) { (void)draw; }
  // How far one refresh takes the view from one frame's pose to the next
  // (refresh period / frame period, at most 1): a frame shows its view that
  // far along at once, so a key seen by a frame shows at once. 1 where
  // nothing is drawn between frames: a frame shows its own pose.
  virtual double RefreshShare() const { return 1.0; }
  // PresentScaled for smooth motion's pictures: the screen is shown
  // `shown`, while what follows the frames (a demo) sees the frame's own
  // view `frame_view`, or nothing when `shown` is drawn between frames.
  virtual void PresentSmooth(const Surface* frame_view, const Surface& shown, int width, int height) {
    (void)frame_view;
    PresentScaled(shown, width, height);
  }
  virtual void SetHandlers(WindowHandlers handlers) = 0;
  virtual void SetOverlay(Overlay overlay) = 0;
  // The controls or the drawing changed outside a frame: present again at
  // the next pump.
  virtual void Invalidate() = 0;
  // Takes the pointer for turning (hidden, its motion counted, not its
  // place) or lets it go. Asked every frame of play by a player who turns
  // with the mouse; the window holds it only while it has the focus, and
  // a message box lets it go. A window with no pointer ignores it.
  virtual void CapturePointer(bool captured) { (void)captured; }
  // Closes the window; its unload handler runs first.
  virtual void Close() = 0;
  virtual bool IsClosed() const = 0;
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
  bool IsClosed() const final { return closed_; }

 protected:
  // The backend's part of closing, once the unload handler has run.
  virtual void OnClosed() = 0;

 private:
  WindowHandlers handlers_;
  bool closed_ = false;
};

}  // namespace mc
