#pragma once
// The title picture: the game's renderer looking down a corridor
// of brick, wood and stone over the view background, doubled to 640 x 480,
// with "MAZECASTER" in large brick-textured letters across the top.

#include <string>

#include "platform/expected.h"
#include "platform/picture.h"

namespace mc::gen {

inline constexpr int kTitleJpegQuality = 92;

Expected<Picture, std::string> TitlePicture();

}  // namespace mc::gen
