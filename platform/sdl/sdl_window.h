#pragma once
// The game's window on SDL: a streaming texture the drawing is copied into
// at every present, paced to the display, in a window, full screen on the
// desktop's own mode, or in an exclusive display mode.

#include <SDL.h>

#include <chrono>
#include <functional>

#include "platform/font.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace mc {

struct SdlOptions {
  int scale = 1;            // the window shown this many times larger
  bool fullscreen = false;  // full screen on the desktop's own mode
  bool vsync = true;        // present at most once per display refresh
};

class SdlWindow final : public WindowBase {
 public:
  // `trust_vsync`: the renderer itself waits for the display's refresh.
  SdlWindow(SdlWindowPtr window, SdlRendererPtr renderer, const Font& font, const SdlOptions& options,
            bool trust_vsync);

  SDL_Window* Handle() const { return window_.get(); }
  Uint32 Id() const { return SDL_GetWindowID(window_.get()); }
  // Something changed since the last present, and the window can show it.
  bool NeedsPresent() const { return dirty_ && visible_ && !IsClosed(); }
  void MarkDirty() { dirty_ = true; }
  // How many times the window has presented: the pump's sign that the
  // processor was given away already.
  long Presents() const { return presents_; }

  // Sets the client area in pixels: the drawing keeps what fits.
  void SetClientSize(int width, int height);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  void SetFullscreen(bool on);
  // An exclusive display mode from the mode list, for the whole window;
  // false when the display refuses it.
  bool ApplyExclusiveMode(const SDL_DisplayMode& mode);

  // Window interface.
  void SetCaption(const std::string& caption) override;
  void SetPicture(Picture picture) override;
  void SetTextColor(Pixel color) override { text_color_ = color; }
  void Print(const std::string& line) override;
  void Clear() override;
  void Show() override;
  void Hide() override;
  void Move(int left, int top, int width, int height) override;
  int TwipsPerPixelX() const override { return kTwipsPerPixel; }
  int TwipsPerPixelY() const override { return kTwipsPerPixel; }
  Surface& DrawingSurface() override { return surface_; }
  void Present() override;
  void SetOverlay(std::function<void(Surface&)> paint) override;
  void Invalidate() override { dirty_ = true; }

 protected:
  void OnClosed() override;

 private:
  using Clock = std::chrono::steady_clock;
  void Pace();

  SdlWindowPtr window_;
  SdlRendererPtr renderer_;
  SdlTexturePtr texture_;
  const Font& font_;
  SdlOptions options_;
  bool trust_vsync_;
  Surface surface_;
  Surface compose_;
  std::function<void(Surface&)> overlay_;
  Pixel text_color_ = 0;
  int print_y_ = 0;
  int left_px_ = 0;
  int top_px_ = 0;
  bool dirty_ = true;
  bool visible_ = false;
  bool fullscreen_ = false;
  long presents_ = 0;
  Clock::duration period_{};
  Clock::time_point last_present_{};
};

}  // namespace mc
