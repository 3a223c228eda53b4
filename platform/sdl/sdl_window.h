#pragma once
// The game's window on SDL: a streaming texture the drawing is copied into
// at every present, paced to the display. It takes one of three shapes: a
// window on the desktop, the whole screen at the desktop's own mode (the
// picture scaled by whole factors and centred on black), or an exclusive
// display mode. A message box is drawn inside it, over everything.

#include <SDL.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/font.h"
#include "platform/frame_pacer.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "platform/window_drawing.h"

namespace mc {

struct SdlOptions {
  bool window = false;  // a window on the desktop instead of the whole screen
  int scale = 1;        // that window this many times larger
  bool vsync = true;    // paced, and in step with the display's refresh where it can be; false: as fast as possible
  int fps = kDefaultFramesPerSecond;  // the pace
  bool verbose = false;  // say on stderr how the picture reaches the screen
  std::string levels_folder;  // read the levels from here instead of Levels/ (--levels DIR)
  bool sound = true;     // false: no audio device is opened at all
};

class SdlWindow final : public WindowBase {
 public:
  SdlWindow(SdlWindowPtr window, SdlRendererPtr renderer, const Font& font, const SdlOptions& options);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* Handle() const { return window_.get(); }
  Uint32 Id() const { return SDL_GetWindowID(window_.get()); }
  // On the screen: shown by the game, or for a message box.
  bool OnScreen() const { return on_screen_; }
  // Something changed since the last present, and the window can show it.
  bool NeedsPresent() const { return dirty_ && on_screen_ && !destroyed_; }
  void MarkDirty() { dirty_ = true; }
  // How many times the window has presented: the pump's sign that the
  // processor was given away already.
  long Presents() const { return presents_; }

  // Sets the client area in pixels: the drawing keeps what fits.
  void SetClientSize(int width, int height);
  // Between a window on the desktop and the whole screen (Alt+Enter).
  void ToggleFullscreen();
  // An exclusive display mode from the mode list, for the whole window;
  // false when the display refuses it.
  bool ApplyExclusiveMode(const SDL_DisplayMode& mode);

  // A message box to draw over everything, centred, or nullptr for none.
  // A hidden window shows for the box, black behind it, and hides again
  // when the box goes. While the box is up the window's title is the box's,
  // as a desktop's task list would name a box of its own.
  void SetBox(const Surface* box, const std::string& title = "");
  // Where the box's top-left corner is, in client pixels.
  SDL_Point BoxOrigin() const;

  // The X window was destroyed by another program: nothing more is drawn,
  // shown or hidden, since each would wait for an answer that never comes.
  void MarkDestroyed() { destroyed_ = true; }
  bool Destroyed() const { return destroyed_; }

  // Window interface.
  void SetCaption(const std::string& caption) override;
  void SetPicture(Picture picture) override;
  void SetTextColor(Pixel color) override { drawing_.SetTextColor(color); }
  void Print(const std::string& line) override;
  void Clear() override;
  void Show() override;
  void Hide() override;
  void Move(int left, int top, int width, int height) override;
  int TwipsPerPixelX() const override { return kTwipsPerPixel; }
  int TwipsPerPixelY() const override { return kTwipsPerPixel; }
  Surface& DrawingSurface() override { return drawing_.Drawing(); }
  void Present() override;
  void PresentScaled(const Surface& picture, int width, int height) override;
  void SetOverlay(Overlay overlay) override;
  void Invalidate() override { dirty_ = true; }

 protected:
  void OnClosed() override;

 private:
  using Clock = std::chrono::steady_clock;
  enum class Shape { kWindow, kScreen, kExclusive };

  void ApplyShape(Shape shape);
  void ShowNow();
  void HideNow();
  void Pace();
  // Paces, then shows the texture over the whole client area.
  void ShowTexture(SDL_Texture* texture);

  SdlWindowPtr window_;
  SdlRendererPtr renderer_;
  SdlTexturePtr texture_;       // the client area
  SdlTexturePtr view_texture_;  // a part that fills it scaled, uploaded alone
  SdlOptions options_;
  Shape shape_;
  bool placed_ = false;  // a desktop window is centred once, then stays where the player puts it
  WindowDrawing drawing_;
  Overlay overlay_;
  const Surface* box_ = nullptr;
  std::string caption_;
  bool shown_for_box_ = false;
  bool dirty_ = true;
  bool on_screen_ = false;
  bool destroyed_ = false;
  long presents_ = 0;
  FramePacer pacer_;
};

}  // namespace mc
