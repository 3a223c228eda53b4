/*
 * Turns SDL's keys and events into the game's input: ToVirtualKey maps key symbols to virtual key
 * codes, and SdlPump reads SDL's queue through Translate, which posts InputEvents to the router's
 * queue and does the window's own part (exposure, size, focus, pointer, destruction) and the
 * gamepads' plugging in place. Each public pump call takes events, has the router drain them into
 * the handlers, then presents the window if it needs it. DoEvents paces itself on the presenter
 * and yields otherwise; PumpWhileIdle and WaitEvents block in SDL for up to a set time;
 * PostArrived takes only what is already queued.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>
#include <string>
#include <thread>

#include "platform/sdl/sdl_x11.h"

namespace mc {

int ToVirtualKey(SDL_Keycode key) {
  // Letters, digits and function keys run in order on both sides, so an offset carries over:
  // SDLK_c is SDLK_a + 2 and becomes vk::kA + 2.
  if (key >= SDLK_a && key <= SDLK_z) return vk::kA + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return vk::k0 + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return vk::kF1 + (key - SDLK_F1);
  // F13 onwards continues past F12: SDLK_F14 gives vk::kF1 + 13.
  if (key >= SDLK_F13 && key <= SDLK_F24) return vk::kF1 + 12 + (key - SDLK_F13);
  // Keypad 1 to 9 follow Numpad0 by their digit; keypad 0 is matched in the switch below.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return vk::kNumpad0 + 1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_KP_0: return vk::kNumpad0;
    case SDLK_KP_MULTIPLY: return vk::kMultiply;
    case SDLK_KP_PLUS: return vk::kAdd;
    case SDLK_KP_MINUS: return vk::kSubtract;
    case SDLK_KP_PERIOD: return vk::kDecimal;
    case SDLK_KP_DIVIDE: return vk::kDivide;
    case SDLK_SEMICOLON: return vk::kOemSemicolon;
    // The unshifted and shifted symbol of that key both give the same code.
    case SDLK_EQUALS: case SDLK_PLUS: return vk::kOemPlus;
    case SDLK_COMMA: return vk::kOemComma;
    case SDLK_MINUS: return vk::kOemMinus;
    case SDLK_PERIOD: return vk::kOemPeriod;
    case SDLK_SLASH: return vk::kOemSlash;
    case SDLK_BACKQUOTE: return vk::kOemBackquote;
    case SDLK_LEFTBRACKET: return vk::kOemOpenBracket;
    case SDLK_BACKSLASH: return vk::kOemBackslash;
    case SDLK_RIGHTBRACKET: return vk::kOemCloseBracket;
    case SDLK_QUOTE: return vk::kOemQuote;
    case SDLK_BACKSPACE: return vk::kBack;
    case SDLK_TAB: return vk::kTab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return vk::kReturn;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return vk::kShift;
    case SDLK_LCTRL: case SDLK_RCTRL: return vk::kControl;
    case SDLK_LALT: case SDLK_RALT: return vk::kMenu;
    case SDLK_PAUSE: return vk::kPause;
    case SDLK_ESCAPE: return vk::kEscape;
    case SDLK_SPACE: return vk::kSpace;
    case SDLK_PAGEUP: return vk::kPrior;
    case SDLK_PAGEDOWN: return vk::kNext;
    case SDLK_END: return vk::kEnd;
    case SDLK_HOME: return vk::kHome;
    case SDLK_LEFT: return vk::kLeft;
    case SDLK_UP: return vk::kUp;
    case SDLK_RIGHT: return vk::kRight;
    case SDLK_DOWN: return vk::kDown;
    case SDLK_INSERT: return vk::kInsert;
    case SDLK_DELETE: return vk::kDelete;
    case SDLK_PRINTSCREEN: return vk::kSnapshot;
    case SDLK_SCROLLLOCK: return vk::kScroll;
    case SDLK_CAPSLOCK: return vk::kCapital;
    case SDLK_NUMLOCKCLEAR: return vk::kNumLock;
    case SDLK_LGUI: return vk::kLeftWindows;
    case SDLK_RGUI: return vk::kRightWindows;
    case SDLK_APPLICATION: case SDLK_MENU: return vk::kApps;
    // Unmapped keys still reach the queue, as key 0.
    default: return 0;
  }
}

void SdlPump::DoEvents() {
  // A frame's pump: the frame waits for its turn first, so that what it
  // reads is as fresh as it can be when its picture goes out.
  const bool paced = presenter_.WaitForFrame();
  // Events are read only after the wait, so the frame acts on the latest input.
  const bool any = PostWaiting();
  router_.Drain();
  // A call that handled nothing and showed nothing, since the last, gives
  // the processor away; a paced frame already has.
  if (window_.NeedsPresent()) {
    window_.Present();
  } else if (!paced && !any && window_.Presents() == presents_seen_) {
    Yield();
  }
  // Recorded on every call, so the next call compares against presents made after this one.
  presents_seen_ = window_.Presents();
}

int SdlPump::PumpWhileIdle(int calls) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  // The longest this call blocks: `calls` idle calls from now.
  const Clock::time_point end = start + calls * kIdleCall;
  const auto counted = [&] {
    return IdleCallsIn(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start), calls);
  };
  for (bool waited_one = false;;) {
    // An event taken by the wait counts as activity, even though PostWaiting then finds the queue
    // empty.
    const bool any = PostWaiting() || waited_one;
    router_.Drain();
    if (window_.NeedsPresent()) window_.Present();
    presents_seen_ = window_.Presents();
    // Returns at the first activity, with the idle calls counted by IdleCallsIn from the time that
    // actually passed.
    if (any) return counted();
    // Rounded up, so a remaining fraction of a millisecond still waits 1 ms instead of spinning.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
    // The whole span passed with nothing: every call counts as idle.
    if (left.count() <= 0) return calls;
    // Whatever else comes with the event is handled by the same call.
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(left.count()))) {
      Translate(e);
      waited_one = true;
    }
  }
}

void SdlPump::WaitEvents() {
  // Blocks for at most one event, then PostWaiting takes whatever else had arrived.
  WaitForInput(static_cast<int>(kWaitEventsTimeout.count()));
  router_.Drain();
  if (window_.NeedsPresent()) window_.Present();
}

void SdlPump::WaitForInput(int ms) {
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, ms)) Translate(e);
  PostWaiting();
}

void SdlPump::PostArrived() {
  // Peeked, not polled: polling would pump, and let a pad's next change in.
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) Translate(e);
}

bool SdlPump::PostWaiting() {
  bool any = false;
  SDL_Event e;
  // Each SDL_PollEvent pumps, so events arriving meanwhile are read in the same loop.
  while (SDL_PollEvent(&e)) {
    any = true;
    Translate(e);
  }
  return any;
}

void SdlPump::Translate(const SDL_Event& e) {
  InputQueue& queue = router_.Queue();
  switch (e.type) {
    case SDL_QUIT:
      queue.Post(InputEvent::Of(InputKind::kCloseRequested));
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym key = e.key.keysym;
      // Either shift or alt key sets the flag; auto-repeats are passed on, marked as such.
      queue.Post(InputEvent::KeyDown(ToVirtualKey(key.sym), (key.mod & KMOD_SHIFT) != 0, (key.mod & KMOD_ALT) != 0,
                                     e.key.repeat != 0));
      break;
    }
    case SDL_KEYUP:
      queue.Post(InputEvent::KeyUp(ToVirtualKey(e.key.keysym.sym)));
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      pads_.Track(e);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto button = ToPadButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
        queue.Post(InputEvent::Pad(*button, e.type == SDL_CONTROLLERBUTTONDOWN));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Only the left button in this window clicks; the position is converted into the drawing's
      // coordinates.
      if (e.button.button == SDL_BUTTON_LEFT && e.button.windowID == window_.Id()) {
        const PicturePoint at = window_.ToDrawing(e.button.x, e.button.y);
        queue.Post(InputEvent::Pointer(e.type == SDL_MOUSEBUTTONDOWN, at.x, at.y));
      }
      break;
    case SDL_MOUSEMOTION:
      // Only while the game holds it: a free pointer is the player's.
      if (e.motion.windowID == window_.Id() && window_.HoldsPointer())
        queue.Post(InputEvent::PointerTurn(e.motion.xrel));
      // Any motion over the window is reported to it, whether or not the pointer is held.
      if (e.motion.windowID == window_.Id()) window_.PointerMoved();
      break;
    case SDL_SYSWMEVENT:
      if (IsDestroyedFromOutside(e, window_.Handle())) {
        // Marked first, so WindowGone is already true when the close request is handled.
        window_.MarkDestroyed();
        queue.Post(InputEvent::Of(InputKind::kCloseRequested));
      }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != window_.Id()) break;
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        queue.Post(InputEvent::Of(InputKind::kCloseRequested));
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys let go elsewhere never say so here.
        queue.Post(InputEvent::Of(InputKind::kKeysLost));
        // Called after the kKeysLost event is posted.
        window_.FocusLost();
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        window_.Exposed();
        // A size change is also treated as an exposure.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window_.Resized(e.window.data1, e.window.data2);
      }
      break;
    default:
      break;
  }
}

// Sleeps about kIdleCall. A sleep wakes late by a fairly steady amount on a
// given machine, so that lateness is learnt and asked for less.
void SdlPump::Yield() {
  using std::chrono::nanoseconds;
  using Clock = std::chrono::steady_clock;
  // Never asks for less than a microsecond, even once the learnt lateness reaches kIdleCall.
  const nanoseconds ask = std::max(nanoseconds(1000), nanoseconds(kIdleCall) - lateness_);
  const Clock::time_point start = Clock::now();
  std::this_thread::sleep_for(ask);
  const nanoseconds late = std::chrono::duration_cast<nanoseconds>(Clock::now() - start) - ask;
  // A running average moving a sixteenth of the way each call: from 0, a sleep 160 µs late makes
  // lateness 10 µs, when kIdleCall exceeds 160 µs.
  lateness_ += (std::clamp(late, nanoseconds(0), nanoseconds(kIdleCall)) - lateness_) / 16;
}

}  // namespace mc
