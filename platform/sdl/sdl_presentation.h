#pragma once
// How the window's picture reaches the screen: through the graphics
// hardware, or through SDL's software renderer. Chosen by what the display
// really offers, not by SDL's default, which takes OpenGL even where OpenGL
// is itself a software rasteriser costing many times the game's own frame.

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

struct Presentation {
  SdlRendererPtr renderer;
  std::string description;  // which path, and why, for --verbose
};

// Makes the window's renderer on the cheaper path.
Expected<Presentation, std::string> MakePresentation(SDL_Window* window, bool vsync);

}  // namespace mc
