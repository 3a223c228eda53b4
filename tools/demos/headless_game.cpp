/*
 * Decodes the game's built-in title and view background pictures into one BuiltinPictures value,
 * or returns the error of the first picture that fails to decode.
 */
#include "tools/demos/headless_game.h"

#include "ui/builtin_pictures.h"

namespace mc::demo {

Expected<BuiltinPictures, std::string> GameBuiltinPictures() {
  auto title = DecodeBuiltinPicture(builtin::TitlePictureJpeg());
  if (!title) return Fail(title.error());
  auto background = DecodeBuiltinPicture(builtin::ViewBackgroundBmp());
  if (!background) return Fail(background.error());
  BuiltinPictures pictures;
  pictures.title = std::move(*title);
  pictures.view_background = std::move(*background);
  return pictures;
}

}  // namespace mc::demo
