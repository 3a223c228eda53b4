// Mazecaster: reads the command line, starts the desktop's platform and
// runs the session on it.

#include <csignal>
#include <cstdio>
#include <optional>

#include "platform/kept_text_later.h"
#include "platform/sdl/sdl_platform.h"
#include "ui/command_line.h"
#include "ui/records.h"
#include "ui/session.h"
#include "ui/settings.h"

namespace {

// SIGINT and SIGTERM end the game as closing its window does, through
// SDL's own handlers; the exit status still says a signal ended it, as the
// shell expects (128 + its number).
volatile std::sig_atomic_t quit_signal = 0;
using SignalHandler = void (*)(int);
SignalHandler sdl_handlers[2] = {nullptr, nullptr};

void NoteQuitSignal(int number) {
  quit_signal = number;
  const SignalHandler sdl = sdl_handlers[number == SIGINT ? 0 : 1];
  if (sdl && sdl != SIG_DFL && sdl != SIG_IGN) sdl(number);
}

// After SDL has put in its handlers.
void NoteQuitSignals() {
  for (const int number : {SIGINT, SIGTERM}) {
    const SignalHandler previous = std::signal(number, NoteQuitSignal);
    if (previous == SIG_DFL || previous == SIG_ERR) {
      std::signal(number, SIG_DFL);  // SDL left it: the default already ends the game
      continue;
    }
    sdl_handlers[number == SIGINT ? 0 : 1] = previous;
  }
}

int ExitStatus(int status) {
  if (quit_signal == 0) return status;
  // Said, so that a game ended from outside (a logout, a stray kill) is not
  // taken for one that ended by itself.
  std::fprintf(stderr, "mazecaster: ended by %s\n", quit_signal == SIGINT ? "SIGINT" : "SIGTERM");
  return 128 + quit_signal;
}

}  // namespace

int main(int argc, char** argv) {
  auto line = mc::ParseCommandLine(argc, argv, mc::FrontEnd::kDesktop);
  if (!line) return line.error().status;
  // The player's settings, under the command line. --no-config keeps
  // nothing of the run: no settings read or written, no records either.
  mc::KeptFiles files;
  // Written after the frame, off the game's thread, and before it ends.
  mc::KeptTextLater later(files);
  mc::MemoryKeptText nothing;
  mc::KeptText& kept = line->given.config.value_or(true) ? static_cast<mc::KeptText&>(later) : nothing;
  mc::SettingsKeeper settings(kept);
  const mc::StartOptions run = mc::Combine(settings.FromFile(), *line);
  line->session.map_key = mc::MapKeyName(settings.Bindings());
  mc::SdlOptions options;
  options.window = !run.fullscreen;
  options.scale = run.scale;
  options.window_size = run.window_size;
  options.integer_scale = run.integer_scale;
  options.bindings = settings.Bindings();
  options.volume = run.Volume();
  options.chose = [&settings](const mc::PlayerChoice& choice) { settings.Chose(choice); };
  options.fps = run.fps;
  options.vsync = run.vsync;
  options.smooth = run.smooth;
  options.refresh = run.refresh;
  options.sound = run.sound;
  options.verbose = run.verbose;
  options.levels_folder = run.levels;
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
  NoteQuitSignals();
  // A recorded or replayed session sets no records.
  std::optional<mc::Records> records;
  if (line->session.kind == mc::SessionKind::kPlay) line->session.records = &records.emplace(kept);
  const mc::SessionResult result = mc::RunSession(**created, line->session, run.choices);
  if (line->session.kind == mc::SessionKind::kTimeDemo && result.status == 0)
    std::printf("%s\n", mc::demo::TimedemoLine(result.replay).c_str());
  return ExitStatus(result.status);
}
