#pragma once
// The one face the game writes its controls and messages in, whichever
// backend draws it.

namespace mc {

// The options screen's controls keep the sizes they were designed with for
// the classic 8-point dialog font, which was very narrow. A desktop's
// default sans-serif is wider and differs from machine to machine, so the
// game names its face, and the tests measure every caption with it.
struct UiFace {
  const char* family;
  const char* style;
  const char* package;  // the Debian package that installs it
  int pixels;           // the size the face is drawn at
  int line_spacing;     // from one line's top to the next, in pixels
};

inline constexpr UiFace kUiFace{"DejaVu Sans Condensed", "Book", "fonts-dejavu-extra", 10, 12};

}  // namespace mc
