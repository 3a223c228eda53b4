#pragma once
// The whole game with no display, as demos are made and checked: the
// scripted services, but the data files from a real game folder and the
// game's own built-in pictures, so every view is the one a player sees.

#include <string>

#include "platform/backend.h"
#include "platform/scripted/scripted.h"
#include "platform/sdl/sdl_picture_files.h"

namespace mc::demo {

struct HeadlessGame final : Backend {
  explicit HeadlessGame(const std::string& game_folder) : folder(game_folder) {}
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  ScriptedWindow window;
  ScriptedPump pump;
  ScriptedKeys keys;
  ScriptedMessageBoxes boxes;
  ScriptedAppFolder folder;
  SdlPictureFiles files;
  ScriptedDisplayModes modes;
  BlockFont font;
  SilentSound sound;
  Platform services{window, pump, keys, boxes, folder, files, modes, font, sound};

  const Platform& Services() const override { return services; }
  Expected<Picture, std::string> DecodePicture(std::span<const std::uint8_t> bytes) override {
    return DecodeBuiltinPicture(bytes);
  }
};

}  // namespace mc::demo
