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

// "SDL's opengl renderer, llvmpipe (...)": a made renderer in words.
std::string Named(const MadeRenderer& made) {
  return "SDL's " + made.name + " renderer" + (made.gl_renderer.empty() ? "" : ", " + made.gl_renderer);
}

class SdlRendererMaker final : public RendererMaker {
 public:
  SdlRendererMaker(SDL_Window* window, bool vsync) : window_(window), vsync_(vsync ? SDL_RENDERER_PRESENTVSYNC : 0) {}

  bool DirectRendering() override { return OffersDirectRendering(window_); }
  Expected<MadeRenderer, std::string> MakeAccelerated() override {
    return Make(SDL_RENDERER_ACCELERATED | vsync_, "no accelerated renderer");
  }
  // The software renderer never waits for the display: the window paces.
  Expected<MadeRenderer, std::string> MakeSoftware() override {
    return Make(SDL_RENDERER_SOFTWARE, "no software renderer");
  }
  void Drop() override { renderer_.reset(); }

  SdlRendererPtr Take() { return std::move(renderer_); }

 private:
  Expected<MadeRenderer, std::string> Make(Uint32 flags, const std::string& none) {
    SDL_ClearError();
    renderer_.reset(SDL_CreateRenderer(window_, -1, flags));
    if (!renderer_) return Fail(SdlError(none));
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_.get(), &info);
    return MadeRenderer{info.name, GlRendererOf(renderer_.get())};
  }

  SDL_Window* window_;
  Uint32 vsync_;
  SdlRendererPtr renderer_;
};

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

Expected<std::string, std::string> ChoosePresentation(RendererMaker& maker) {
  // 1. The graphics hardware, where the display has direct rendering and
  // its OpenGL is not a rasteriser running on the processor.
  std::string not_hardware;
  if (!maker.DirectRendering()) {
    not_hardware = "the display offers no direct rendering";
  } else if (auto accelerated = maker.MakeAccelerated(); !accelerated) {
    not_hardware = accelerated.error();
  } else if (ChoosePresentPath(true, accelerated->gl_renderer) == PresentPath::kAccelerated) {
    return "presenting through the graphics hardware (" + Named(*accelerated) + ")";
  } else {
    not_hardware = "OpenGL here is " + accelerated->gl_renderer + ", a software rasteriser";
    maker.Drop();
  }
  // 2. SDL's software renderer into the window's own framebuffer: a
  // fraction of a software rasteriser's cost.
  auto software = maker.MakeSoftware();
  if (software) return "presenting through SDL's software renderer (" + not_hardware + ")";
  // 3. A window with no framebuffer of its own (Wayland) still has the
  // accelerated renderer, even where that is a software rasteriser.
  auto accelerated = maker.MakeAccelerated();
  if (accelerated) {
    const bool rasteriser = IsSoftwareRasteriser(accelerated->gl_renderer);
    return "presenting through " + Named(*accelerated) + (rasteriser ? ", a software rasteriser" : "") + " (" +
           (rasteriser ? std::string() : not_hardware + ", and ") +
           "the window has no framebuffer for SDL's software renderer: " + software.error() + ")";
  }
  return Fail("cannot draw in the game window: the software renderer: " + software.error() +
              "; the accelerated renderer: " + accelerated.error());
}

Expected<Presentation, std::string> MakePresentation(SDL_Window* window, bool vsync) {
  Presentation made;
  if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); asked && *asked) {
    // The player named a renderer through SDL's own setting: theirs to choose.
    made.renderer.reset(SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!made.renderer) return Fail(SdlError(std::string("cannot draw in the game window with SDL_RENDER_DRIVER=") + asked));
    SDL_RendererInfo info;
    SDL_GetRendererInfo(made.renderer.get(), &info);
    made.description = "presenting through " + Named({info.name, GlRendererOf(made.renderer.get())}) +
                       ", as SDL_RENDER_DRIVER asks";
    return made;
  }
  SdlRendererMaker maker(window, vsync);
  auto chosen = ChoosePresentation(maker);
  if (!chosen) return Fail(chosen.error());
  made.renderer = maker.Take();
  made.description = std::move(*chosen);
  return made;
}

}  // namespace mc
