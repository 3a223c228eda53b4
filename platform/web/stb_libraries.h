#pragma once
// The stb libraries the web backend uses, as Debian's libstb-dev ships
// them; their code is compiled once, in stb_libraries.cpp.

#define STBI_ONLY_BMP
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 16384  // kMaxPictureSide
#include <stb/stb_image.h>
#include <stb/stb_truetype.h>
