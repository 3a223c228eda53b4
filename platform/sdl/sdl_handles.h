#pragma once
// Owning pointers for SDL's objects, and SDL's last error in words: shared
// by every file that talks to SDL.

#include <SDL.h>

#include <memory>
#include <string>

namespace mc {

struct SdlDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;

// `what`, followed by what SDL last said went wrong when it said anything.
inline std::string SdlError(const std::string& what) {
  const char* detail = SDL_GetError();
  return detail && *detail ? what + ": " + detail : what;
}

}  // namespace mc
