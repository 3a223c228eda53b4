#pragma once
// The game's window on SDL. Where SDL would draw in software anyway, the
// picture is enlarged straight into the window's own pixels; with a
// graphics card, a streaming texture crosses to it and the card scales it.
// It takes one of three shapes: a window on the desktop, which the player
// may resize or maximise, the whole screen at the desktop's own mode (the
// picture filling the largest 4:3 area, or scaled by whole factors, centred
// on black), or an exclusive display mode. A message box is drawn inside it,
// over everything.

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/font.h"
#include "platform/frame_pacer.h"
#include "platform/player_keys.h"
#include "platform/presenter.h"
#include "platform/screen_scale.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "platform/window_drawing.h"

namespace mc {

struct SdlOptions {
  bool window = false;  // a window on the desktop instead of the whole screen
  int scale = 1;        // that window this many times larger
  bool integer_scale = false;  // the picture enlarged by whole factors only, not to fill the screen
  bool vsync = true;    // paced, and in step with the display's refresh where it can be; false: as fast as possible
  int fps = kDefaultFramesPerSecond;  // the pace
  bool smooth = true;   // the view drawn between frames at the display's refresh (--no-smooth: one picture a frame)
  int refresh = 0;      // the display's refreshes a second (--refresh); 0: as SDL knows it, 60 where it does not
  bool verbose = false;  // say on stderr how the picture reaches the screen
  std::string levels_folder;  // read the levels from here instead of Levels/ (--levels DIR)
  bool sound = true;     // false: no audio device is opened at all
  std::optional<WindowSize> window_size;  // the window's size the player chose last, instead of the scale's
  KeyBindings bindings;  // the player's keys
  VolumeSetting volume;
  ChoiceListener chose;  // told what the player changes while playing
};

// It is the presenter's display too: the machine's clock, and SDL's word
// for how often the screen refreshes.
class SdlWindow final : public DrawingWindow, public SteadyDisplay {
 public:
  SdlWindow(SdlWindowPtr window, SdlRendererPtr renderer, const Font& font, const SdlOptions& options);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* Handle() const { return window_.get(); }
  Uint32 Id() const { return SDL_GetWindowID(window_.get()); }

  // Sets the client area in pixels: the drawing keeps what fits.
  void SetClientSize(int width, int height);
  // Between a window on the desktop and the whole screen (Alt+Enter).
  void ToggleFullscreen();
  bool FullScreen() const { return shape_ != Shape::kWindow; }
  // The desktop gave the window a new size. One the player made (not the
  // game's own, nor a maximised window's) is the window's size from now on
  // and goes to `player_resized`.
  void Resized(int width, int height);
  void OnPlayerResize(std::function<void(WindowSize)> player_resized) { player_resized_ = std::move(player_resized); }
  // An exclusive display mode from the mode list, for the whole window;
  // false when the display refuses it.
  bool ApplyExclusiveMode(const SDL_DisplayMode& mode);

  // The display's refreshes a second: the player's word, SDL's, or 60.
  double RefreshRate() const override;
  // A point of the window's client area, in pixels of the game's drawing.
  PicturePoint ToDrawing(int x, int y) const;
  // The desktop showed the window anew, or changed its size: the next
  // present draws and sends the whole of it, borders too.
  void Exposed();

  // The X window was destroyed by another program: nothing more is drawn,
  // shown or hidden, since each would wait for an answer that never comes.
  void MarkDestroyed() { destroyed_ = true; }
  bool Destroyed() const { return destroyed_; }

  void Move(int left, int top, int width, int height) override;
  // Held through SDL's relative mouse mode, and only while the window has
  // the keyboard's focus: the pointer is the desktop's again as soon as
  // the player looks elsewhere.
  void CapturePointer(bool captured) override;
  // Whether the pointer's motion is the game's now.
  bool HoldsPointer() const { return SDL_GetRelativeMouseMode() == SDL_TRUE; }
  // The window lost the keyboard's focus.
  void FocusLost();
  void SetPlaying(bool playing) override;
  // The pointer moved over the window: shown again over the options or a
  // box, which it may be wanted for.
  void PointerMoved();

 protected:
  void OnClosed() override;
  void ShowCaption(const std::string& caption) override;
  void ShowOnMachine() override;
  void HideOnMachine() override;
  void ShowPicture(const Surface& shown) override;
  bool ShowScaled(const Surface& picture, int width, int height) override;
  bool CanShow() const override { return !destroyed_; }

 private:
  using Clock = std::chrono::steady_clock;
  enum class Shape { kWindow, kScreen, kExclusive };

  void ApplyShape(Shape shape);
  // Shows the texture over the whole client area.
  void ShowTexture(SDL_Texture* texture);
  // Where the drawing stands in the window's own pixels.
  Placement PlaceOn(int width, int height) const;
  // The top-left `width` x `height` of `picture` fills the drawing's place
  // in the window's pixels; false when the window has none to give.
  bool ShowOnFramebuffer(const Surface& picture, int width, int height);

  SdlWindowPtr window_;
  SdlRendererPtr renderer_;
  SdlTexturePtr texture_;       // the client area
  SdlTexturePtr view_texture_;  // a part that fills it scaled, uploaded alone
  // Drawing straight into the window's pixels instead of through a renderer.
  bool framebuffer_ = false;
  // What the window's pixels hold outside the picture: black borders around
  // that placement, or nothing known (a new size, an expose).
  const SDL_Surface* drawn_screen_ = nullptr;
  Placement drawn_place_;
  ShownPicture shown_;  // what the window's pixels show of the picture
  Surface scaled_;  // the enlarged picture, for a screen of another pixel format
  SdlOptions options_;
  Shape shape_;
  bool placed_ = false;  // a desktop window is centred once, then stays where the player puts it
  std::optional<WindowSize> window_size_;  // the player's own size for the window
  WindowSize asked_size_;  // the size the game last gave the window itself
  // When the game last gave the window a size, a shape or showed it: the
  // desktop's answer (a tiling manager's tile, the output a compositor
  // leaves full screen at) comes soon after, and is not the player's size.
  Clock::time_point asked_at_{};
  bool answer_awaited_ = false;  // no size has come since
  std::function<void(WindowSize)> player_resized_;
  bool destroyed_ = false;
  bool pointer_wanted_ = false;
  bool pointer_refusal_said_ = false;
  bool playing_ = false;
  // Hides the pointer over the bare picture (the whole screen, or play in
  // a window); over the options or a box it shows once it has moved.
  void ShowPointerWhereWanted(bool moved);
};

}  // namespace mc
