#pragma once
// The whole game with no display, as demos are made and checked: the
// scripted services, but the data files from a real game folder and the
// game's own built-in pictures, so every view is the one a player sees.

#include <string>

#include "platform/expected.h"
#include "platform/scripted/scripted.h"
#include "platform/sdl/sdl_picture_files.h"
#include "ui/gform.h"

namespace mc::demo {

struct HeadlessGame {
  explicit HeadlessGame(const std::string& game_folder) : folder(game_folder) {}
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  BlockFont font;
  ScriptedWindow window{font};
  ScriptedPump pump;
  ScriptedKeys keys;
  ScriptedMessageBoxes boxes;
  ScriptedAppFolder folder;
  SdlPictureFiles files;
  ScriptedDisplayModes modes;
  SilentSound sound;
  Platform services{window, pump, keys, boxes, folder, files, modes, font, sound};
};

// The title and view background the game is built with.
Expected<BuiltinPictures, std::string> GameBuiltinPictures();

}  // namespace mc::demo
