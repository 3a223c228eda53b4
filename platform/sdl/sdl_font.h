#pragma once
// The user-interface font: one named face, found through fontconfig and
// drawn with SDL_ttf.

#include <memory>
#include <string>

#include "platform/expected.h"
#include "platform/font.h"
#include "platform/ui_face.h"

namespace mc {

// The font the window and its message boxes write with; SDL_ttf must be
// started. The reason when there is none, naming the package to install
// when the face is missing.
Expected<std::unique_ptr<Font>, std::string> OpenUiFont();

}  // namespace mc
