#pragma once
// The game's command line, for the desktop and the browser (whose page
// passes its address, a demo, or the editor's level to play).

#include <string>
#include <string_view>

#include "platform/expected.h"
#include "ui/session.h"
#include "ui/setting_table.h"

namespace mc {

enum class FrontEnd { kDesktop, kBrowser };

// What the command line asks for: the session, and the settings it gives
// for its run (the table's options, ui/setting_table.h).
struct CommandLine {
  Session session;
  Settings given;  // the browser's: its page's address (?fps=60&smooth=0)
};

// Why there is no game to run: the command line was answered already (help,
// version: status 0) or held a mistake, named on stderr (status 2).
struct CommandLineAnswer {
  int status = 0;
};

// Reads argv by the option table; the options a front end does not take
// are unknown to it.
Expected<CommandLine, CommandLineAnswer> ParseCommandLine(int argc, char** argv, FrontEnd front_end);

}  // namespace mc
