#pragma once
// The title picture: the game's renderer looking down a corridor
// of brick, wood and stone over the view background, doubled to 640 x 480,
// with a plain dark band along the top for the game's prompt and
// "MAZECASTER" in large brick-textured letters below it.

#include <string>

#include "platform/expected.h"
#include "platform/picture.h"

namespace mc::gen {

inline constexpr int kTitleJpegQuality = 92;

Expected<Picture, std::string> TitlePicture();

}  // namespace mc::gen
