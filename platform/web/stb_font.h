#pragma once
// The user-interface face drawn with stb_truetype from the font file's
// bytes: the browser's font, where there is no SDL_ttf or fontconfig. The
// same face and size as the desktop's (kUiFace), unhinted, so letters may
// fall a fraction of a pixel apart from the desktop's.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/expected.h"
#include "platform/font.h"

namespace mc {

// The face drawn at kUiFace's size with kUiFace's line spacing; the reason
// when the bytes are not a font stb_truetype reads.
Expected<std::unique_ptr<Font>, std::string> OpenStbFont(std::vector<std::uint8_t> ttf_bytes);

}  // namespace mc
