// The stb libraries' code, built without the game's warning set (it is not
// ours to change).
#define STB_IMAGE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include "platform/web/stb_libraries.h"
