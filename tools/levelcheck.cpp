// levelcheck FILE...: tells, for each level picture, every way it breaks the
// level rules, with cell coordinates. Exit status 0 when every file keeps
// them, 1 when any file breaks one, 2 on a usage error.

#include <cstdio>
#include <string>

#include "platform/sdl/sdl_picture_files.h"
#include "tools/levelrules/level_rules.h"
#include "tools/levelrules/walker.h"

int main(int argc, char** argv) {
  int first = 1;
  bool walk = false;
  if (argc > 1 && std::string(argv[1]) == "--walk") {
    walk = true;
    first = 2;
  }
  if (argc <= first || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
    std::fprintf(stderr,
                 "usage: levelcheck [--walk] FILE...\n"
                 "Checks level pictures (24-bit BMP, one pixel a cell) against the level rules\n"
                 "and prints every breach with its cell (x, y), x the column and y the row from the top.\n"
                 "--walk also walks each level from start to exit with the game's own movement,\n"
                 "collision on, and warns when that automated player does not get through.\n"
                 "Exits 1 when any file breaks a rule.\n");
    return 2;
  }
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
