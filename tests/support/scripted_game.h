#pragma once
// The whole game on the scripted backends: a window that records, keys the
// test holds, a pump that runs what the test queued, message boxes that
// answer from a list, and data files in memory.

#include <memory>
#include <string>

#include "platform/scripted/scripted.h"
#include "ui/gform.h"

namespace mc::test {

// Recognisable stand-ins for the built-in pictures.
inline BuiltinPictures StandInPictures() {
  BuiltinPictures pictures;
  pictures.title = Picture(640, 480, MakePixel(120, 60, 30));
  pictures.view_background = Picture(320, 240, MakePixel(10, 20, 30));
  return pictures;
}

// The game's window on the headless machine. The machine's services keep
// their names, so a test reads game.window, game.keys, game.boxes.
struct ScriptedGame : ScriptedPlatform {
  std::unique_ptr<GForm> form = std::make_unique<GForm>(services, StandInPictures());

  GForm& Form() { return *form; }
  // A control's centre in window pixels, where a player would click.
  void Click(int control) {
    const Rect r = form->Controls().WindowRect(control);
    window.ClickAt(r.x + r.w / 2, r.y + r.h / 2);
  }
};

}  // namespace mc::test
