#pragma once
// How the window's picture reaches the screen: through the graphics
// hardware, through SDL's software renderer, or through whatever renderer
// the display offers at all. Chosen by what the display really offers, not
// by SDL's default, which takes OpenGL even where OpenGL is itself a
// software rasteriser costing many times the game's own frame; and where
// the cheaper way does not exist (a Wayland window has no framebuffer for
// the software renderer), the next one is taken rather than none.

#include <string>
#include <string_view>

#include <SDL.h>

#include "platform/expected.h"
#include "platform/sdl/sdl_handles.h"

namespace mc {

enum class PresentPath { kSoftware, kAccelerated };

// Whether an OpenGL renderer string names a software rasteriser (Mesa's
// llvmpipe, softpipe, swrast).
bool IsSoftwareRasteriser(std::string_view gl_renderer);

// The cheaper path: software where there is no direct rendering or where
// the accelerated renderer turns out to be a software rasteriser; an empty
// `gl_renderer` means none was asked for or it is not OpenGL.
PresentPath ChoosePresentPath(bool direct_rendering, std::string_view gl_renderer);

// A renderer that was made: SDL's name for it and, for OpenGL, the
// renderer string of its context.
struct MadeRenderer {
  std::string name;
  std::string gl_renderer;
};

// What the choice asks of the display; SDL's in the game, a stand-in in the
// tests. At most one renderer exists at a time: each Make replaces nothing,
// so the chooser drops one before making the next.
class RendererMaker {
 public:
  virtual ~RendererMaker() = default;
  // Whether the display renders on the machine's graphics hardware.
  virtual bool DirectRendering() = 0;
  // The best renderer SDL calls accelerated, or why there is none.
  virtual Expected<MadeRenderer, std::string> MakeAccelerated() = 0;
  // SDL's software renderer, drawing into the window's own framebuffer.
  virtual Expected<MadeRenderer, std::string> MakeSoftware() = 0;
  virtual void Drop() = 0;
};

// Tries the paths cheapest first: the graphics hardware where it is really
// hardware; SDL's software renderer; then the accelerated renderer even as
// a software rasteriser, where the window has no framebuffer of its own
// (Wayland). Leaves the chosen renderer made, and says which and why in one
// line; an error names what each path answered when none can draw.
Expected<std::string, std::string> ChoosePresentation(RendererMaker& maker);

struct Presentation {
  SdlRendererPtr renderer;
  std::string description;  // which path, and why, for --verbose
};

// Makes the window's renderer on the cheapest path that exists.
Expected<Presentation, std::string> MakePresentation(SDL_Window* window, bool vsync);

}  // namespace mc
