// levelcheck FILE...: tells, for each level picture, every way it breaks the
// level rules, with cell coordinates. Exit status 0 when every file keeps
// them, 1 when any file breaks one, 2 on a usage error.

#include <getopt.h>

#include <cstdio>
#include <string>

#include "platform/sdl/sdl_picture_files.h"
#include "tools/levelrules/level_rules.h"
#include "tools/levelrules/walker.h"

namespace {

constexpr const char* kUsage =
    "usage: levelcheck [--walk] FILE...\n"
    "Checks level pictures (24-bit BMP, one pixel a cell) against the level rules\n"
    "and prints every breach with its cell (x, y), x the column and y the row from the top.\n"
    "  --walk       also walk each level from start to exit with the game's own movement,\n"
    "               collision on, and warn when that automated player does not get through\n"
    "  -h, --help   show this help and exit\n"
    "Options may come before, between or after the files; '--' ends them.\n"
    "Exits 1 when any file breaks a rule, 2 on a usage error.\n";

constexpr int kUsageError = 2;

enum OptionId : int {
  kHelp = 'h',
  kWalk = 256,
};

constexpr option kOptions[] = {
    {"walk", no_argument, nullptr, kWalk},
    {"help", no_argument, nullptr, kHelp},
    {nullptr, 0, nullptr, 0},
};

// Names the mistake getopt_long stopped at (the argument before `optind`,
// or the short option `optopt`) and points at the help.
int UsageError(char** argv) {
  if (optopt == kWalk || optopt == kHelp)  // known, so it was given a value
    std::fprintf(stderr, "levelcheck: --%s takes no value\n", optopt == kWalk ? "walk" : "help");
  else if (optopt != 0)
    std::fprintf(stderr, "levelcheck: unknown option -%c\n", optopt);
  else
    std::fprintf(stderr, "levelcheck: unknown or ambiguous option %s\n", argv[optind - 1]);
  std::fputs("Try 'levelcheck --help'.\n", stderr);
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  bool walk = false;
  opterr = 0;  // the messages are ours
  for (int id; (id = getopt_long(argc, argv, ":h", kOptions, nullptr)) != -1;) {
    switch (id) {
      case kWalk: walk = true; break;
      case kHelp: std::fputs(kUsage, stdout); return 0;
      default: return UsageError(argv);
    }
  }
  if (optind == argc) {
    std::fputs(kUsage, stderr);
    return kUsageError;
  }
  const int first = optind;
  mc::SdlPictureFiles files;
  int failed = 0;
  for (int i = first; i < argc; ++i) {
    const std::string path = argv[i];
    auto picture = files.LoadPicture(path);
    if (!picture) {
      std::printf("%s: error: %s\n", path.c_str(), picture.error().reason.c_str());
      ++failed;
      continue;
    }
    const mc::levels::LevelReport report = mc::levels::CheckLevel(*picture);
    for (const std::string& line : mc::levels::Describe(report)) std::printf("%s: %s\n", path.c_str(), line.c_str());
    if (walk && report.Ok()) {
      const mc::levels::WalkResult w = mc::levels::WalkToExit(*picture);
      if (w.reached_exit)
        std::printf("%s: walked to the exit with collision on in %ld frames (%ld steps, %ld turns, %ld steps blocked)\n",
                    path.c_str(), w.frames, w.steps, w.turns, w.blocked_steps);
      else
        std::printf("%s: warning: walk: the automated player did not reach the exit: %s\n", path.c_str(),
                    w.failure.c_str());
    }
    if (report.Ok()) {
      std::printf("%s: ok: %d x %d cells, start (%d, %d), %d exit cell%s, shortest walk %d cells, longest sight line %.1f cells\n",
                  path.c_str(), report.width, report.width, report.start_x, report.start_y, report.exits,
                  report.exits == 1 ? "" : "s", report.route_cells, report.longest_sight);
    } else {
      std::printf("%s: FAILED: %d rule breach%s\n", path.c_str(), report.Errors(), report.Errors() == 1 ? "" : "es");
      ++failed;
    }
  }
  return failed ? 1 : 0;
}
