#pragma once
// The machine as the game sees it: one of each service. A backend that
// starts (sdl/ for players, scripted/ for tests, tools and benchmarks) owns
// the services and hands out this set of references to them.

#include "platform/app_folder.h"
#include "platform/display_modes.h"
#include "platform/event_pump.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "platform/message_boxes.h"
#include "platform/picture_files.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace mc {

struct Platform {
  Window& window;
  EventPump& pump;
  KeyState& keys;
  MessageBoxes& boxes;
  AppFolder& folder;
  PictureFiles& files;
  DisplayModes& modes;
  const Font& font;
  Sound& sound;
};

}  // namespace mc
