#include "platform/sdl/sdl_message_boxes.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_x11.h"
#include "platform/surface.h"
#include "platform/widgets/dialog.h"

namespace mc {

namespace {

// Keys down when a box opens: they answer nothing until released, so an
// arrow held while walking into the exit cannot move between the buttons.
std::vector<bool> KeysDownNow() {
  std::vector<bool> down(SDL_NUM_SCANCODES, false);
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (int k = 0; k < count && k < SDL_NUM_SCANCODES; ++k) down[static_cast<std::size_t>(k)] = state[k] != 0;
  return down;
}

// Puts back a request to close that arrived while a box was up, for the
// game to act on once the box is answered.
void RepeatCloseRequest(Uint32 window_id, bool quit) {
  SDL_Event again{};
  if (quit) {
    again.type = SDL_QUIT;
  } else {
    again.type = SDL_WINDOWEVENT;
    again.window.event = SDL_WINDOWEVENT_CLOSE;
    again.window.windowID = window_id;
  }
  SDL_PushEvent(&again);
}

}  // namespace

int SdlMessageBoxes::MsgBox(const std::string& text, int style, const std::string& title) {
  // A box is answered with the pointer too: the desktop's again until play
  // takes it back.
  game_.CapturePointer(false);
  std::vector<bool> held = KeysDownNow();
  // Pad buttons likewise: Start held, say, does not answer the box it led to.
  SdlGamepads::Buttons held_on_pad = pads_.ButtonsDown();
  MessageDialog dialog(font_, text, style, title);
  if (game_.Destroyed()) {
    // No window left to show it in: the words still reach the player.
    std::fprintf(stderr, "%s: %s\n", dialog.Caption().c_str(), text.c_str());
    return dialog.CloseAnswer();
  }
  Surface canvas(dialog.Width(), dialog.Height());
  dialog.Paint(canvas);
  game_.SetBox(&canvas, dialog.Caption());

  const Uint32 id = game_.Id();
  std::optional<int> answer;
  bool quit_requested = false, close_requested = false;
  while (!answer) {
    if (game_.NeedsPresent()) game_.Present();
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, 100)) continue;
    const WindowDrawing::Point at = game_.BoxOrigin();
    bool repaint = false;
    switch (e.type) {
      case SDL_QUIT:
        // Answered as if the box were closed; the game sees the quit once
        // the box is gone.
        quit_requested = true;
        answer = dialog.CloseAnswer();
        break;
      case SDL_KEYUP:
        held[static_cast<std::size_t>(e.key.keysym.scancode)] = false;
        break;
      case SDL_KEYDOWN:
        if (player_.VolumeKeyDown({ToVirtualKey(e.key.keysym.sym), (e.key.keysym.mod & KMOD_ALT) != 0})) break;
        if (!e.key.repeat && !held[static_cast<std::size_t>(e.key.keysym.scancode)]) {
          answer = dialog.KeyDown(ToVirtualKey(e.key.keysym.sym), (e.key.keysym.mod & KMOD_SHIFT) != 0);
          repaint = true;
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
        pads_.Track(e);
        break;
      case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.button < held_on_pad.size()) held_on_pad.reset(e.cbutton.button);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        if (e.cbutton.button < held_on_pad.size() && !held_on_pad.test(e.cbutton.button)) {
          const PadAnswer pad = ToBoxAnswer(static_cast<SDL_GameControllerButton>(e.cbutton.button));
          if (pad == PadAnswer::kAccept) answer = dialog.AcceptAnswer();
          if (pad == PadAnswer::kCancel) answer = dialog.CloseAnswer();
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.windowID == id) game_.PointerMoved();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT) {
          const PicturePoint click = game_.ToDrawing(e.button.x, e.button.y);
          dialog.MouseDown(click.x - at.x, click.y - at.y);
          repaint = true;
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT) {
          const PicturePoint click = game_.ToDrawing(e.button.x, e.button.y);
          answer = dialog.MouseUp(click.x - at.x, click.y - at.y);
          repaint = true;
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != id) break;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          close_requested = true;
          answer = dialog.CloseAnswer();
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          game_.Exposed();
        }
        break;
      case SDL_SYSWMEVENT:
        if (IsDestroyedFromOutside(e, game_.Handle())) {
          game_.MarkDestroyed();
          close_requested = true;
          answer = dialog.CloseAnswer();
        }
        break;
      default:
        break;
    }
    if (repaint) {
      dialog.Paint(canvas);
      game_.MarkDirty();
    }
  }
  game_.SetBox(nullptr);
  if (quit_requested || close_requested) RepeatCloseRequest(id, quit_requested);
  return *answer;
}

void SdlMessageBoxes::ShowForReplay(const std::string& text, int style, const std::string& title, long ms) {
  if (game_.Destroyed()) return;
  MessageDialog dialog(font_, text, style, title);
  Surface canvas(dialog.Width(), dialog.Height());
  dialog.Paint(canvas);
  game_.SetBox(&canvas, dialog.Caption());
  // The watcher's keys and clicks answer nothing; only a close ends it early.
  const Uint32 id = game_.Id();
  const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(std::max(0L, ms));
  bool quit_requested = false, close_requested = false;
  while (!quit_requested && !close_requested && SDL_GetTicks64() < until) {
    if (game_.NeedsPresent()) game_.Present();
    SDL_Event e;
    const auto left = static_cast<int>(std::min<Uint64>(100, until - SDL_GetTicks64()));
    if (!SDL_WaitEventTimeout(&e, std::max(1, left))) continue;
    if (e.type == SDL_QUIT) {
      quit_requested = true;
    } else if (e.type == SDL_WINDOWEVENT && e.window.windowID == id) {
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) close_requested = true;
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        game_.Exposed();
    } else if (e.type == SDL_SYSWMEVENT && IsDestroyedFromOutside(e, game_.Handle())) {
      game_.MarkDestroyed();
      close_requested = true;
    } else if (e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_CONTROLLERDEVICEREMOVED) {
      pads_.Track(e);
    }
  }
  game_.SetBox(nullptr);
  if (quit_requested || close_requested) RepeatCloseRequest(id, quit_requested);
}

}  // namespace mc
