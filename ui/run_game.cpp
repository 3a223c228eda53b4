#include "ui/run_game.h"

#include <cstdio>
#include <exception>
#include <string>

namespace mc {

int RunGame(const Platform& platform, BuiltinPictures pictures, const GameRun& run) {
  // Made before the try: the box below paints over the window, whose
  // controls belong to the form, so the form must outlive the failure.
  GForm form(platform, std::move(pictures));
  try {
    if (run.attach) run.attach(form);
    form.Form_Load();
    // Between games the window waits on the desktop's own loop.
    while (!form.Ending()) platform.pump.WaitEvents();
    if (run.ended) run.ended();
    return 0;
  } catch (const std::exception& error) {
    // Two things get here: a replay that departed from its demo (Divergence,
    // thrown to unwind the game's nested loops at once), and anything the
    // game did not expect. Either way, say so and leave through the one way
    // out, which gives the desktop its mode back.
    std::fprintf(stderr, "mazecaster: %s\n", error.what());
    const std::string words = std::string("The game has to stop: ") + error.what();
    if (run.report) {
      run.report(words);
    } else {
      platform.boxes.MsgBox(words, mb::kStop, "");
    }
    platform.window.Close();
    return 1;
  }
}

}  // namespace mc
