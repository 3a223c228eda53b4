#include "ui/demo/run_demo.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "ui/demo/demo_player.h"
#include "ui/demo/demo_recorder.h"
#include "ui/run_game.h"

namespace mc::demo {

namespace {

// Far more than any session writes (an hour of play is about 5 MB).
constexpr long long kMaxDemoBytes = 256LL << 20;

Expected<std::string, std::string> ReadDemoFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return Fail(path + ": " + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return Fail(path + ": not a plain file");
  if (info.st_size > kMaxDemoBytes)
    return Fail(path + ": " + std::to_string(info.st_size) + " bytes, more than a demo of this game can be");
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path + ": " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return Fail(path + ": cannot be read");
  return text.str();
}

}  // namespace

int RecordGame(const Platform& platform, BuiltinPictures pictures, const std::string& path) {
  auto writer = DemoWriter::Open(path);
  if (!writer) {
    std::fprintf(stderr, "mazecaster: %s\n", writer.error().c_str());
    return 1;
  }
  DemoRecorder recorder(platform, std::move(*writer));
  GameRun run;
  run.attach = [&](GForm& form) { recorder.Attach(form); };
  const int status = RunGame(recorder.Services(), std::move(pictures), run);
  recorder.Finish();
  return status;
}

ReplayResult ReplayDemo(const Platform& platform, BuiltinPictures pictures, const std::string& path, bool paced,
                        ReplayBoxes* boxes) {
  ReplayResult result;
  auto text = ReadDemoFile(path);
  auto entries = text ? ParseDemo(*text) : Fail(text.error());
  if (!entries) {
    const std::string why = text ? path + ": " + entries.error() : entries.error();
    result.error = "the demo cannot be played: " + why;
    std::fprintf(stderr, "mazecaster: %s\n", result.error.c_str());
    result.status = 1;
    return result;
  }
  DemoPlayer player(platform, std::move(*entries), PlayOptions{path, paced, boxes});
  GameRun run;
  run.attach = [&](GForm& form) { player.Attach(form); };
  run.ended = [&] { player.Finish(); };
  // Watched: the real box; at full speed nobody is there to answer one.
  run.report = [&](const std::string& words) {
    result.error = words;
    if (paced) platform.boxes.MsgBox(words, mb::kStop, "");
  };
  const auto start = std::chrono::steady_clock::now();
  result.status = RunGame(player.Services(), std::move(pictures), run);
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.frames = player.Frames();
  result.view_crc = player.LastViewCrc();
  result.box_titles = player.BoxTitles();
  return result;
}

std::string TimedemoLine(const ReplayResult& result) {
  char line[160];
  std::snprintf(line, sizeof line, "%ld frames, %.3f seconds, %.1f fps, last view CRC-32 %08x", result.frames,
                result.seconds, result.seconds > 0 ? result.frames / result.seconds : 0.0,
                static_cast<unsigned>(result.view_crc));
  return line;
}

}  // namespace mc::demo
