#pragma once
// The user-interface font: one named face, found through fontconfig and
// drawn with SDL_ttf.

#include <memory>
#include <string>

#include "platform/expected.h"
#include "platform/font.h"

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

// The font the window and its message boxes write with; SDL_ttf must be
// started. The reason when there is none, naming the package to install
// when the face is missing.
Expected<std::unique_ptr<Font>, std::string> OpenUiFont();

}  // namespace mc
