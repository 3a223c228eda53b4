// The command-line fuzz target. The game's own parser is reached by
// building its start-up file here with its entry point renamed, so the
// target reads exactly what a player's shell hands the game.

#include <getopt.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/targets.h"

#define main MazecasterMain
#include "ui/main.cpp"
#undef main

namespace mc::fuzz {

int CommandLine(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words{"mazecaster"};
  std::string word;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word.push_back(static_cast<char>(data[i]));
    }
  }
  if (!word.empty() || size == 0) words.push_back(word);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  optind = 0;  // getopt_long starts afresh
  SdlOptions options;
  Session session;
  const std::optional<int> answered = ParseArguments(static_cast<int>(words.size()), argv.data(), options, session);
  const auto broken = [](const std::string& what) {
    std::fprintf(stderr, "fuzz target: %s\n", what.c_str());
    std::abort();
  };
  if (answered) {
    if (*answered != 0 && *answered != kUsageError) broken("the command line answered " + std::to_string(*answered));
    return 0;
  }
  if (options.scale < 1 || options.scale > 8) broken("scale " + std::to_string(options.scale) + " accepted");
  if (options.fps < 10 || options.fps > 1000) broken("fps " + std::to_string(options.fps) + " accepted");
  if (session.kind != 0 && session.demo.empty()) broken("a demo option with no file accepted");
  return 0;
}

}  // namespace mc::fuzz
