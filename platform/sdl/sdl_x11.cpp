/*
 * Connects SDL to Xlib for windows on the X11 video driver. Each function gets the native display
 * and window through SDL_GetWindowWMInfo, and does nothing or gives a fixed answer when the window
 * is not on X11. A replacement Xlib error handler drops BadWindow and BadDrawable errors and
 * passes every other error to the handler it replaced. A window destroyed by another client is
 * recognised from raw system events, which arrive only after WatchSystemEvents.
 * AnswerForGoneWindow then queues map and unmap notices so that SDL's waits can end, and
 * DestroyGoneWindow uses it before destroying the window. The remaining functions check for DRI
 * extensions, detect a window manager and move the X window over a rectangle.
 */
#include "platform/sdl/sdl_x11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <cstdio>
#include <initializer_list>
#include <string_view>

namespace mc {

namespace {

// The handler that was in place before OnXError. While it is null, errors that are not dropped
// just return 0.
XErrorHandler xlib_handler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    // Being static, the notice prints once per process, however many such errors arrive.
    static bool said = false;
    if (!said) {
      std::fprintf(stderr, "mazecaster: the display refused a request about a window that is gone (ignored)\n");
      said = true;
    }
    return 0;
  }
  return xlib_handler ? xlib_handler(display, error) : 0;
}

bool X11WindowOf(SDL_Window* window, SDL_SysWMinfo& info) {
  // SDL_GetWindowWMInfo needs the caller's SDL version filled in before the call.
  SDL_VERSION(&info.version);
  // False for a null window, a failed query or a non-X11 subsystem, so every caller becomes a
  // no-op off X11.
  return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

void TolerateGoneWindows() {
  const XErrorHandler previous = XSetErrorHandler(OnXError);
  // Without this guard, a second call would store OnXError as its own fallback and forward errors
  // to itself.
  if (previous != OnXError) xlib_handler = previous;
}

void WatchSystemEvents() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

bool IsDestroyedFromOutside(const SDL_Event& event, SDL_Window* window) {
  // msg may be null, and only X11 messages carry an XEvent.
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type != DestroyNotify) return false;
  SDL_SysWMinfo info;
  // Destroy notices for any other X window are ignored.
  return X11WindowOf(window, info) && x.xdestroywindow.window == info.info.x11.window;
}

void AnswerForGoneWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11WindowOf(window, info)) return;
  Display* display = info.info.x11.display;
  const ::Window gone = info.info.x11.window;
  XWindowAttributes attributes;
  // XGetWindowAttributes returns 0 when the window no longer exists. Only then are answers queued.
  if (XGetWindowAttributes(display, gone, &attributes) != 0) return;  // still there: it answers itself
  // XPutBackEvent pushes onto the head of the queue, so the UnmapNotify, put back last, is read
  // first.
  for (const int type : {MapNotify, UnmapNotify}) {
    XEvent answer{};
    answer.type = type;
    answer.xany.display = display;
    if (type == MapNotify) {
      answer.xmap.event = answer.xmap.window = gone;
    } else {
      answer.xunmap.event = answer.xunmap.window = gone;
    }
    XPutBackEvent(display, &answer);
  }
}

void DestroyGoneWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  // The display is taken before SDL_DestroyWindow, because afterwards the window's WM info can no
  // longer be fetched.
  Display* display = X11WindowOf(window, info) ? info.info.x11.display : nullptr;
  // SDL hides a shown window before destroying it.
  AnswerForGoneWindow(window);
  SDL_DestroyWindow(window);
  // XSync waits until the server has handled SDL's requests about the gone window, so their errors
  // reach OnXError now.
  if (display) XSync(display, False);
}

bool OffersDirectRendering(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11WindowOf(window, info)) return true;  // Wayland and the rest render directly or not at all
  int opcode = 0, event = 0, error = 0;
  Display* display = info.info.x11.display;
  // Either extension counts. Only the return value is used, not the opcode, event or error
  // outputs.
  return XQueryExtension(display, "DRI3", &opcode, &event, &error) ||
         XQueryExtension(display, "DRI2", &opcode, &event, &error);
}

namespace {

// Whether a window manager that speaks the desktop's common protocol
// (EWMH: openbox, i3, GNOME and KDE on X11) runs on the display: it then
// places windows itself and keeps a borderless one where it chooses, but
// honours a request for full screen.
bool WindowManagerRuns() {
  // Opens a connection of its own, separate from SDL's, and closes it before returning.
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  bool runs = false;
  // With only_if_exists set, None means the atom was never created, so no property is read and the
  // answer is false.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check != None) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                           &after, &data) == Success) {
      // Counts only a root property holding exactly one window id of type WINDOW.
      runs = type == XA_WINDOW && items == 1;
      if (data) XFree(data);
    }
  }
  XCloseDisplay(display);
  return runs;
}

}  // namespace

bool CoversScreenItself() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) != "x11") return false;
  // The display is asked once per process, and later calls reuse that answer.
  static const bool runs = WindowManagerRuns();
  return !runs;
}

void CoverScreenArea(SDL_Window* window, const SDL_Rect& bounds) {
  SDL_SysWMinfo info;
  if (!X11WindowOf(window, info)) return;
  XMoveResizeWindow(info.info.x11.display, info.info.x11.window, bounds.x, bounds.y,
                    static_cast<unsigned>(bounds.w), static_cast<unsigned>(bounds.h));
  // Sends the move at once, without waiting for the server's reply.
  XFlush(info.info.x11.display);
}

}  // namespace mc
