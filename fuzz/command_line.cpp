// The command-line fuzz target: the game's own option table and parser,
// fed the words a player's shell could hand the game.

#include "ui/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/targets.h"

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

  const auto broken = [](const std::string& what) {
    std::fprintf(stderr, "fuzz target: %s\n", what.c_str());
    std::abort();
  };
  for (const FrontEnd front_end : {FrontEnd::kDesktop, FrontEnd::kBrowser}) {
    const auto line = ParseCommandLine(static_cast<int>(words.size()), argv.data(), front_end);
    if (!line) {
      // Answered (help, version) or a mistake named on stderr.
      if (line.error().status != 0 && line.error().status != 2)
        broken("the command line answered " + std::to_string(line.error().status));
      continue;
    }
    const auto& given = line->given;
    if (given.scale && (*given.scale < 1 || *given.scale > 8)) broken("scale " + std::to_string(*given.scale) + " accepted");
    if (given.fps && (*given.fps < 10 || *given.fps > 1000)) broken("fps " + std::to_string(*given.fps) + " accepted");
    if (line->session.kind != SessionKind::kPlay && line->session.demo.empty())
      broken("a demo option with no file accepted");
  }
  return 0;
}

}  // namespace mc::fuzz
