// The generator writes every data file again byte for byte from its fixed
// seeds: the committed files are exactly what the code makes.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/gen/write_all.h"

namespace mc {
namespace {

std::vector<char> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Generator, ReproducesEveryCommittedFileByteForByte) {
  test::TempDir dir;
  const auto files = gen::WriteAll(dir.Path().string());
  // 10 levels, 16 textures, 3 built-in pictures, the desktop icon.
  ASSERT_EQ(files.size(), 30u);
  for (const auto& f : files) {
    ASSERT_TRUE(f.written) << f.written.error();
    const auto made = Bytes(dir.File(f.relative));
    const auto committed = Bytes(std::string(MAZECASTER_SOURCE_DIR) + "/" + f.relative);
    ASSERT_FALSE(made.empty()) << f.relative;
    EXPECT_TRUE(made == committed) << f.relative
                                   << " differs from what the generator makes: run `cmake --build build --target "
                                      "regenerate-assets` and commit, or find what made it differ";
  }
}

}  // namespace
}  // namespace mc
