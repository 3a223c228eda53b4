#include "ui/demo/run_demo.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "ui/demo/demo_player.h"
#include "ui/demo/demo_recorder.h"
#include "ui/run_game.h"

namespace mc::demo {

namespace {

// Far more than any session writes (an hour of play is about 5 MB). The
// demo is read a line at a time, so this bounds the time a replay takes to
// check it, not its memory.
constexpr long long kMaxDemoBytes = 256LL << 20;

// The demo at `path`, opened to be read; the error names the file.
Expected<DemoReader, std::string> OpenDemoFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return Fail(path + ": " + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return Fail(path + ": not a plain file");
  if (info.st_size > kMaxDemoBytes)
    return Fail(path + ": " + std::to_string(info.st_size) + " bytes, more than a demo of this game can be");
  return DemoReader::Open(path);
}

}  // namespace

int RecordGame(const Platform& platform, BuiltinPictures pictures, const std::string& path,
               const PlayerChoices& choices) {
  auto writer = DemoWriter::Open(path);
  if (!writer) {
    // Before the game starts, as a mistake on the command line is.
    std::fprintf(stderr, "mazecaster: %s\n", writer.error().c_str());
    return 1;
  }
  DemoRecorder recorder(platform, std::move(*writer));
  GameRun run;
  run.attach = [&](GForm& form) {
    form.State().Choices = choices;
    recorder.Attach(form);
  };
  const int status = RunGame(recorder.Services(), std::move(pictures), run);
  recorder.Finish();
  // A session whose demo was cut is not the recording it was asked for.
  return status != 0 || recorder.Failure().empty() ? status : 1;
}

ReplayResult ReplayDemo(const Platform& platform, BuiltinPictures pictures, const std::string& path, bool paced,
                        ReplayBoxes* boxes) {
  ReplayResult result;
  // Read whole once, to check it, and then again as the game plays it.
  auto checked = OpenDemoFile(path);
  auto outline = checked ? OutlineDemo(std::move(*checked)) : Fail(checked.error());
  auto reader = outline ? OpenDemoFile(path) : Fail(std::string());
  if (!outline || !reader) {
    const std::string why = !checked ? checked.error() : !outline ? path + ": " + outline.error() : reader.error();
    result.error = "the demo cannot be played: " + why;
    std::fprintf(stderr, "mazecaster: %s\n", result.error.c_str());
    result.status = 1;
    return result;
  }
  DemoPlayer player(platform, std::move(*reader), std::move(*outline), PlayOptions{path, paced, boxes});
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
