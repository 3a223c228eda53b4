// Mazecaster: reads the command line, starts the desktop's platform and
// runs the session on it.

#include <cstdio>

#include "platform/sdl/sdl_platform.h"
#include "ui/command_line.h"
#include "ui/session.h"

int main(int argc, char** argv) {
  const auto line = mc::ParseCommandLine(argc, argv, mc::FrontEnd::kDesktop);
  if (!line) return line.error().status;
  mc::SdlOptions options;
  options.window = line->window;
  options.scale = line->scale;
  options.fps = line->fps;
  options.vsync = line->vsync;
  options.sound = line->sound;
  options.verbose = line->verbose;
  options.levels_folder = line->levels_folder;
  // A timedemo measures the game, not the display's pace, and its frames
  // would only rattle through the sounds.
  if (line->session.kind == mc::SessionKind::kTimeDemo) {
    options.vsync = false;
    options.sound = false;
  }

  auto created = mc::SdlPlatform::Create(options);
  if (!created) {
    std::fprintf(stderr, "mazecaster: %s\n", created.error().c_str());
    mc::SdlPlatform::ShowStartupError("The game cannot start: " + created.error());
    return 1;
  }
  const mc::SessionResult result = mc::RunSession(**created, line->session);
  if (line->session.kind == mc::SessionKind::kTimeDemo && result.status == 0)
    std::printf("%s\n", mc::demo::TimedemoLine(result.replay).c_str());
  return result.status;
}
