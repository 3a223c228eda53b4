#pragma once
// The browser's backend: every platform service on a canvas in our own
// page, behind the same interfaces the desktop's and the scripted backends
// implement. The game's data (levels, textures, the font) is in the
// program's in-memory file system under the game's folder, preloaded
// before the game starts.

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/expected.h"
#include "platform/frame_pacer.h"
#include "platform/player_keys.h"
#include "platform/sound.h"

namespace mc {

struct WebOptions {
  int fps = kDefaultFramesPerSecond;  // the pace; 0 for as fast as it goes
  std::string app_path = "/game";     // the game's folder
  std::string font_path;              // the user-interface face's file
  bool sound = true;                  // false: play silently, as a timedemo does
  bool smooth = true;                 // the view drawn between frames on each of the page's refreshes
  KeyBindings bindings;               // the player's keys
  VolumeSetting volume;               // the volume to start at
  ChoiceListener chose;               // told of a volume the player chose
};

class WebPlatform : public Backend {
 public:
  // The services, or why the game cannot start.
  static Expected<std::unique_ptr<WebPlatform>, std::string> Create(const WebOptions& options);
};

}  // namespace mc
