#pragma once
// The game's command line, one table of options for the desktop and the
// browser (whose page passes only a pace, --no-smooth and a demo).

#include <string>
#include <string_view>

#include "platform/expected.h"
#include "platform/frame_pacer.h"
#include "ui/session.h"

namespace mc {

enum class FrontEnd { kDesktop, kBrowser };

// What the command line asks for.
struct CommandLine {
  Session session;
  bool window = false;  // a window on the desktop instead of the whole screen
  int scale = 1;        // that window this many times larger
  bool integer_scale = false;  // enlarge by whole factors only
  int fps = kDefaultFramesPerSecond;
  bool vsync = true;    // false: as fast as the machine allows
  bool smooth = true;   // the view drawn between frames at the display's refresh
  int refresh = 0;      // the display's refreshes a second; 0: as the machine says
  bool sound = true;    // false: no audio device is opened
  bool verbose = false;
  bool mouse_turning = false;
  bool wall_sliding = false;
  std::string levels_folder;  // --levels DIR
  bool fullscreen_given = false;     // --window or --fullscreen was given
  bool scale_given = false;          // --scale was given
  bool integer_scale_given = false;  // --integer-scale was given
  bool no_config = false;            // --no-config: the settings file is neither read nor written
};

// Why there is no game to run: the command line was answered already (help,
// version: status 0) or held a mistake, named on stderr (status 2).
struct CommandLineAnswer {
  int status = 0;
};

// Whether the settings file may hold the option with this long name
// ("fullscreen", "integer-scale"): the file's keys are the options' names.
bool SettingsFileTakes(std::string_view option_name);

// The player's choices the command line makes.
PlayerChoices ChoicesOf(const CommandLine& line);

// Reads argv by the option table; the options a front end does not take
// are unknown to it.
Expected<CommandLine, CommandLineAnswer> ParseCommandLine(int argc, char** argv, FrontEnd front_end);

}  // namespace mc
