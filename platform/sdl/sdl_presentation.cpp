#include "platform/sdl/sdl_presentation.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/sdl/sdl_x11.h"

namespace mc {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
using GlGetString = const unsigned char* (*)(unsigned);

// The OpenGL renderer string of the renderer's context; empty when the
// renderer is not OpenGL.
std::string GlRendererOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl") return {};
  const auto get_string = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get_string ? get_string(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool IsSoftwareRasteriser(std::string_view gl_renderer) {
  std::string lower(gl_renderer);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

PresentPath ChoosePresentPath(bool direct_rendering, std::string_view gl_renderer) {
  if (!direct_rendering || IsSoftwareRasteriser(gl_renderer)) return PresentPath::kSoftware;
  return PresentPath::kAccelerated;
}

Expected<Presentation, std::string> MakePresentation(SDL_Window* window, bool vsync) {
  Presentation made;
  if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); asked && *asked) {
    // The player named a renderer through SDL's own setting: theirs to choose.
    made.renderer.reset(SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!made.renderer) return Fail(SdlError(std::string("cannot draw in the game window with SDL_RENDER_DRIVER=") + asked));
    SDL_RendererInfo info;
    SDL_GetRendererInfo(made.renderer.get(), &info);
    const std::string gl = GlRendererOf(made.renderer.get());
    made.description = std::string("presenting through SDL's ") + info.name + " renderer" + (gl.empty() ? "" : ", " + gl) +
                       ", as SDL_RENDER_DRIVER asks";
    return made;
  }
  const bool direct = OffersDirectRendering(window);
  if (ChoosePresentPath(direct, "") == PresentPath::kAccelerated) {
    made.renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0)));
    const std::string gl = made.renderer ? GlRendererOf(made.renderer.get()) : "";
    if (made.renderer && ChoosePresentPath(direct, gl) == PresentPath::kAccelerated) {
      SDL_RendererInfo info;
      SDL_GetRendererInfo(made.renderer.get(), &info);
      made.description = std::string("presenting through the graphics hardware (SDL's ") + info.name + " renderer" +
                         (gl.empty() ? "" : ", " + gl) + ")";
      return made;
    }
    made.renderer.reset();
    made.description = "presenting through SDL's software renderer (" +
                       (gl.empty() ? std::string("no accelerated renderer") : "OpenGL here is " + gl + ", a software rasteriser") + ")";
  } else {
    made.description = "presenting through SDL's software renderer (the display offers no direct rendering)";
  }
  made.renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  if (!made.renderer) return Fail(SdlError("cannot draw in the game window"));
  return made;
}

}  // namespace mc
