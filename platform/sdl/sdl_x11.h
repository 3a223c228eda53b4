#pragma once
// What SDL leaves to the program on X11: errors about windows that are
// gone, a window destroyed from outside, and sizing a full-screen window
// where no window manager does it. Each does nothing on other displays.

#include <SDL.h>

namespace mc {

// From now on an X error about a window or drawable that no longer exists
// is reported on stderr and the game carries on; Xlib's own handler would
// end the process. Other errors keep Xlib's verdict.
void TolerateGoneWindows();

// Asks SDL to pass on the X events it does not translate itself, so that
// IsDestroyedFromOutside can see them.
void WatchSystemEvents();

// True when `event` says that `window`'s X window was destroyed by another
// program (`xdotool windowclose`, a crashing window manager).
bool IsDestroyedFromOutside(const SDL_Event& event, SDL_Window* window);

// Destroys the SDL window of an X window that is already gone, and waits
// for the display's answer while the errors it brings are still tolerated.
void DestroyGoneWindow(SDL_Window* window);

// Before SDL shows or hides `window`: SDL then waits, with no deadline,
// for the display to say the window is mapped or unmapped, which a window
// destroyed from outside never does. When the X window is gone, the answers
// are put in the queue first, so those waits end at once.
void AnswerForGoneWindow(SDL_Window* window);

// Whether the display can render directly on the machine's graphics
// hardware (on X11: the DRI3 or DRI2 extension). Without it, as on a
// virtual or remote X server, OpenGL is a software rasteriser.
bool OffersDirectRendering(SDL_Window* window);

// Whether the game covers the screen itself with a borderless window over
// the display: on X11 with no window manager, where nobody else would.
// Under a window manager (which places a borderless window where it likes)
// and on Wayland, the desktop's own full screen covers it.
bool CoversScreenItself();

// Moves and sizes the X window itself over `bounds`: a full-screen window
// is sized by the window manager, and without one nobody else does it.
void CoverScreenArea(SDL_Window* window, const SDL_Rect& bounds);

}  // namespace mc
