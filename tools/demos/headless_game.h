#pragma once
// The whole game with no display, as demos are made and checked: the
// scripted services, but the data files from a real game folder and the
// game's own built-in pictures, so every view is the one a player sees.

#include <string>

#include "platform/backend.h"
#include "platform/scripted/scripted.h"
#include "platform/sdl/sdl_picture_files.h"

namespace mc::demo {

// The scripted machine with two services swapped: the real picture files,
// and silence (a timedemo makes no sound, and nothing listens).
struct HeadlessGame final : ScriptedPlatform, Backend {
  explicit HeadlessGame(const std::string& game_folder) { folder = ScriptedAppFolder(game_folder); }

  SdlPictureFiles game_files;
  SilentSound silence;
  Platform game_services = services.With(game_files).With(silence);

  const Platform& Services() const override { return game_services; }
  Expected<Picture, std::string> DecodePicture(std::span<const std::uint8_t> bytes) override {
    return DecodeBuiltinPicture(bytes);
  }
};

}  // namespace mc::demo
