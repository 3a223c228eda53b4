// levelcheck FILE...: tells, for each level picture, every way it breaks the
// level rules (errors: the game cannot play it well) and what a level maker
// may have meant otherwise (advice), with cell coordinates. Exit status 0
// when no file has an error (with --strict, no advice either), 1 otherwise,
// 2 on a usage error.

#include <getopt.h>

#include <cstdio>
#include <string>

#include "platform/sdl/sdl_picture_files.h"
#include "tools/levelrules/level_rules.h"
#include "tools/levelrules/walker.h"

namespace {

constexpr const char* kUsage =
    "usage: levelcheck [--walk] [--strict] FILE...\n"
    "Checks level pictures (24-bit BMP, one pixel a cell) against the level rules\n"
    "and prints every finding with its cell (x, y), x the column and y the row from the top:\n"
    "errors (the game cannot play the level well) and advice (it plays it, but you may\n"
    "have meant something else, or the shipped levels' standard is not met).\n"
    "  --walk       also walk each level from start to exit with the game's own movement,\n"
    "               collision on, and say when that automated player does not get through\n"
    "  --strict     advice fails a level too (the shipped levels are checked so)\n"
    "  -h, --help   show this help and exit\n"
    "Options may come before, between or after the files; '--' ends them.\n"
    "Exits 1 when any file has an error (with --strict, also advice), 2 on a usage error.\n";

constexpr int kUsageError = 2;

// Long-only options take ids from 256 up, clear of any character a short option returns; kHelp is
// 'h', so -h and --help land in the same case.
enum OptionId : int {
  kHelp = 'h',
  kWalk = 256,
  kStrict,
};

// The all-null entry ends the table, as getopt_long requires.
constexpr option kOptions[] = {
    {"walk", no_argument, nullptr, kWalk},
    {"strict", no_argument, nullptr, kStrict},
    {"help", no_argument, nullptr, kHelp},
    {nullptr, 0, nullptr, 0},
};

// Names the mistake getopt_long stopped at (the argument before `optind`,
// or the short option `optopt`) and points at the help.
int UsageError(char** argv) {
  // For a long option that takes no argument but was given one, as in --walk=x, getopt_long sets
  // optopt to that option's id; for an unknown long option it sets optopt to 0, and for an unknown
  // short option to the letter.
  if (optopt == kWalk || optopt == kStrict || optopt == kHelp)  // known, so it was given a value
    std::fprintf(stderr, "levelcheck: --%s takes no value\n",
                 optopt == kWalk ? "walk" : optopt == kStrict ? "strict" : "help");
  else if (optopt != 0)
    std::fprintf(stderr, "levelcheck: unknown option -%c\n", optopt);
  else
    std::fprintf(stderr, "levelcheck: unknown or ambiguous option %s\n", argv[optind - 1]);
  std::fputs("Try 'levelcheck --help'.\n", stderr);
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  bool walk = false, strict = false;
  opterr = 0;  // the messages are ours
  // The leading ':' makes getopt_long return ':' rather than '?' for a missing argument; no option
  // takes one, so every error falls to the default case. GNU getopt_long by default moves the
  // files after the options, leaving them from optind on.
  for (int id; (id = getopt_long(argc, argv, ":h", kOptions, nullptr)) != -1;) {
    switch (id) {
      case kWalk: walk = true; break;
      case kStrict: strict = true; break;
      case kHelp: std::fputs(kUsage, stdout); return 0;
      default: return UsageError(argv);
    }
  }
  // Giving no files is a usage error: the help goes to stderr and the status is 2.
  if (optind == argc) {
    std::fputs(kUsage, stderr);
    return kUsageError;
  }
  const int first = optind;
  mc::SdlPictureFiles files;
  int failed = 0;
  for (int i = first; i < argc; ++i) {
    const std::string path = argv[i];
    // A file that does not load counts as failed and gets no report; the other files are still
    // checked.
    auto picture = files.LoadPicture(path);
    if (!picture) {
      std::printf("%s: error: %s\n", path.c_str(), picture.error().reason.c_str());
      ++failed;
      continue;
    }
    const mc::levels::LevelReport report = mc::levels::CheckLevel(*picture);
    for (const std::string& line : mc::levels::Describe(report)) std::printf("%s: %s\n", path.c_str(), line.c_str());
    int advice = report.Advice();
    // The walk runs only on levels with no errors; a failed walk adds advice, not an error, so it
    // fails the file only under --strict.
    if (walk && report.Ok()) {
      const mc::levels::WalkResult w = mc::levels::WalkToExit(*picture);
      if (w.reached_exit) {
        std::printf("%s: walked to the exit with collision on in %ld frames (%ld steps, %ld turns, %ld steps blocked)\n",
                    path.c_str(), w.frames, w.steps, w.turns, w.blocked_steps);
      } else {
        std::printf("%s: advice: walk: the automated player did not reach the exit: %s\n", path.c_str(),
                    w.failure.c_str());
        ++advice;
      }
    }
    const std::string pieces = std::to_string(advice) + (advice == 1 ? " piece" : " pieces") + " of advice";
    // With 0 errors and 2 pieces of advice, a file prints ok with "(2 pieces of advice)" without
    // --strict, and FAILED (--strict) with it; any error prints FAILED whatever the options.
    if (report.Ok() && (!strict || advice == 0)) {
      std::printf("%s: ok: %d x %d cells, start (%d, %d), %d exit cell%s, shortest walk %d cells, longest sight line %.1f cells%s\n",
                  path.c_str(), report.width, report.width, report.start_x, report.start_y, report.exits,
                  report.exits == 1 ? "" : "s", report.route_cells, report.longest_sight,
                  advice == 0 ? "" : (" (" + pieces + ")").c_str());
    } else if (report.Ok()) {
      std::printf("%s: FAILED (--strict): %s\n", path.c_str(), pieces.c_str());
      ++failed;
    } else {
      std::printf("%s: FAILED: %d error%s\n", path.c_str(), report.Errors(), report.Errors() == 1 ? "" : "s");
      ++failed;
    }
  }
  // The status is 1 however many files failed.
  return failed ? 1 : 0;
}
