#pragma once
// The user-interface font: the desktop's sans-serif, found through
// fontconfig and drawn with SDL_ttf.

#include <memory>
#include <string>

#include "platform/expected.h"
#include "platform/font.h"

namespace mc {

// The font the window and its message boxes write with; SDL_ttf must be
// started. The reason when there is none.
Expected<std::unique_ptr<Font>, std::string> OpenUiFont();

}  // namespace mc
