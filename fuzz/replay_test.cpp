// Every committed corpus file and finding, run through the fuzz targets'
// own entry points on every build: an input that once broke a rule keeps
// being tried, with the ordinary compiler and no fuzzer.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/targets.h"

namespace mc::fuzz {
namespace {

using Entry = int (*)(const std::uint8_t*, std::size_t);

std::vector<std::filesystem::path> InputsOf(const std::string& target) {
  std::vector<std::filesystem::path> files;
  for (const char* kind : {"corpus", "findings"}) {
    const std::filesystem::path folder = std::filesystem::path(MAZECASTER_FUZZ_DIR) / kind / target;
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Returns how many inputs ran. A target that aborts takes the test with it;
// the name printed last is then the input that did it.
std::size_t Replay(const std::string& target, Entry entry) {
  SetAssetsFolder(MAZECASTER_ASSETS_DIR);
  const auto files = InputsOf(target);
  for (const auto& path : files) {
    std::fprintf(stderr, "%s\n", path.string().c_str());
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(entry(bytes.data(), bytes.size()), 0) << path;
  }
  return files.size();
}

TEST(FuzzCorpus, LevelPictures) { EXPECT_GE(Replay("level_picture", &LevelPicture), 20u); }
TEST(FuzzCorpus, WallPictures) { EXPECT_GE(Replay("wall_picture", &WallPicture), 20u); }
TEST(FuzzCorpus, Marches) { EXPECT_GE(Replay("march", &March), 9u); }
TEST(FuzzCorpus, Demos) { EXPECT_GE(Replay("demo", &Demo), 10u); }
TEST(FuzzCorpus, CommandLines) { EXPECT_GE(Replay("command_line", &CommandLine), 10u); }

}  // namespace
}  // namespace mc::fuzz
