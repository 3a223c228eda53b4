// solve GAME_FOLDER LEVEL OUT: writes a demo that walks level LEVEL (1 to
// 10) of the game in GAME_FOLDER from the start to the exit, collision on,
// and answers No to the question. solve GAME_FOLDER all OUT_FOLDER writes
// OUT_FOLDER/1.demo to 10.demo.

#include <cstdio>
#include <string>

#include "tools/demos/walk_demo.h"

namespace {

int Solve(const std::string& folder, int level, const std::string& out) {
  auto demo = mc::demo::RecordWalkDemo(folder, level, out);
  if (!demo) {
    std::fprintf(stderr, "solve: %s\n", demo.error().c_str());
    return 1;
  }
  std::printf("%s: level %d walked to the exit in %ld frames\n", out.c_str(), level, demo->frames);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: solve GAME_FOLDER LEVEL OUT.demo\n"
                 "       solve GAME_FOLDER all OUT_FOLDER   (OUT_FOLDER/1.demo ... 10.demo)\n");
    return 2;
  }
  const std::string folder = argv[1], which = argv[2], out = argv[3];
  if (which == "all") {
    int status = 0;
    for (int level = 1; level <= 10; ++level)
      status |= Solve(folder, level, out + "/" + std::to_string(level) + ".demo");
    return status;
  }
  char* end = nullptr;
  const long level = std::strtol(which.c_str(), &end, 10);
  if (end == which.c_str() || *end != '\0' || level < 1 || level > 10) {
    std::fprintf(stderr, "solve: LEVEL is 1 to 10 or all, not %s\n", which.c_str());
    return 2;
  }
  return Solve(folder, static_cast<int>(level), out);
}
