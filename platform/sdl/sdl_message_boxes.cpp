#include "platform/sdl/sdl_message_boxes.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_input.h"
#include "platform/surface.h"
#include "platform/widgets/dialog.h"

namespace mc {

int SdlMessageBoxes::MsgBox(const std::string& text, int style, const std::string& title) {
  // Keys still held from the game (an arrow walking into the exit) must
  // not answer or move between buttons: they count once released. Taken
  // before the box takes the keyboard, which starts its key state afresh.
  std::vector<bool> held_at_open(SDL_NUM_SCANCODES, false);
  {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int k = 0; k < count && k < SDL_NUM_SCANCODES; ++k) held_at_open[static_cast<std::size_t>(k)] = state[k] != 0;
  }
  MessageDialog dialog(font_, text, style, title);
  SdlWindowPtr window(SDL_CreateWindow(dialog.Caption().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       dialog.Width(), dialog.Height(), SDL_WINDOW_HIDDEN));
  SdlRendererPtr renderer(window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE) : nullptr);
  SdlTexturePtr texture(renderer ? SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGB888,
                                                     SDL_TEXTUREACCESS_STREAMING, dialog.Width(), dialog.Height())
                                 : nullptr);
  if (!texture) {
    // Without a window of its own the box still reaches the player.
    std::fprintf(stderr, "%s: %s\n", dialog.Caption().c_str(), text.c_str());
    return dialog.CloseAnswer();
  }
  if (icon_) SDL_SetWindowIcon(window.get(), icon_);
  if (SDL_GetWindowFlags(game_.Handle()) & SDL_WINDOW_SHOWN) SDL_SetWindowModalFor(window.get(), game_.Handle());
  SDL_ShowWindow(window.get());
  SDL_RaiseWindow(window.get());
  SDL_SetWindowInputFocus(window.get());

  const Uint32 id = SDL_GetWindowID(window.get());
  Surface canvas(dialog.Width(), dialog.Height());
  std::optional<int> answer;
  bool quit_requested = false;
  bool repaint = true;
  while (!answer) {
    if (repaint) {
      dialog.Paint(canvas);
      SDL_UpdateTexture(texture.get(), nullptr, canvas.Row(0), canvas.Width() * static_cast<int>(sizeof(Pixel)));
      SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
      SDL_RenderPresent(renderer.get());
      repaint = false;
    }
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, 100)) continue;
    switch (e.type) {
      case SDL_QUIT:
        // Answered as if closed; the game sees the quit once the box is gone.
        quit_requested = true;
        answer = dialog.CloseAnswer();
        break;
      case SDL_KEYUP:
        // Only a release in the box counts: leaving the game window
        // releases every key there without the player lifting a finger.
        if (e.key.windowID == id) held_at_open[static_cast<std::size_t>(e.key.keysym.scancode)] = false;
        break;
      case SDL_KEYDOWN:
        if (e.key.windowID == id && !e.key.repeat &&
            !held_at_open[static_cast<std::size_t>(e.key.keysym.scancode)]) {
          answer = dialog.KeyDown(ToVirtualKey(e.key.keysym.sym), (e.key.keysym.mod & KMOD_SHIFT) != 0);
          repaint = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT) {
          dialog.MouseDown(e.button.x, e.button.y);
          repaint = true;
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT) {
          answer = dialog.MouseUp(e.button.x, e.button.y);
          repaint = true;
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID == id && e.window.event == SDL_WINDOWEVENT_CLOSE) answer = dialog.CloseAnswer();
        if (e.window.windowID == id && e.window.event == SDL_WINDOWEVENT_EXPOSED) repaint = true;
        if (e.window.windowID == game_.Id() && e.window.event == SDL_WINDOWEVENT_EXPOSED) game_.MarkDirty();
        break;
      default:
        break;
    }
    if (game_.NeedsPresent()) game_.Present();
  }
  texture.reset();
  renderer.reset();
  window.reset();
  // The keyboard goes back to the window the box stood in front of.
  if (SDL_GetWindowFlags(game_.Handle()) & SDL_WINDOW_SHOWN) {
    SDL_RaiseWindow(game_.Handle());
    SDL_SetWindowInputFocus(game_.Handle());
  }
  if (quit_requested) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  return *answer;
}

}  // namespace mc
