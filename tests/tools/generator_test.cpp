// The generator writes every data file again byte for byte from its fixed
// seeds: the committed files are exactly what the code makes. When it cannot
// make or write a file it says so, for assetgen and contactsheet to report.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/level.h"
#include "tests/support/temp_dir.h"
#include "tools/gen/builtin.h"
#include "tools/gen/files.h"
#include "tools/gen/levels.h"
#include "tools/gen/sounds.h"
#include "tools/gen/view.h"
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
  // 10 levels, 16 textures, 3 built-in pictures, the desktop icon at 32 px,
  // the icon theme's four sizes, the installed web app's two, the
  // screenshot for software centres and 5 sounds.
  ASSERT_EQ(files.size(), 42u);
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

TEST(Generator, ALevelOutsideTheTenIsRefused) {
  for (const int level : {0, -1, gen::kLevels + 1}) {
    EXPECT_FALSE(gen::PlanOf(level)) << level;
    const auto made = gen::MakeLevel(level);
    ASSERT_FALSE(made) << level;
    EXPECT_NE(made.error().find("level " + std::to_string(level)), std::string::npos) << made.error();
  }
}

TEST(Generator, AViewOfALevelThatDoesNotLoadIsAFailure) {
  std::array<Picture, 8> textures;
  textures.fill(Picture(500, 100, 0));
  const auto view = gen::RenderView(Picture(kMaxLevelSide + 2, kMaxLevelSide + 2, FromColorRef(legend::kWalls[0])), textures);
  ASSERT_FALSE(view);
  EXPECT_NE(view.error().find(std::to_string(kMaxLevelSide + 2)), std::string::npos) << view.error();
}

// A path below a plain file: no folder can be made there, not even by root.
TEST(Generator, EveryWriterSaysWhyAFileCannotBeWritten) {
  test::TempDir dir;
  const std::string path = dir.Write("plain-file", {0}) + "/out";
  const Picture picture(4, 4, 0);
  const gen::IconImage icon = gen::Icon();
  const struct {
    const char* name;
    std::function<Expected<void, std::string>()> save;
  } writers[] = {
      {"bmp", [&] { return gen::SaveBmp24(path, picture); }},
      {"png", [&] { return gen::SavePng(path, picture); }},
      {"jpeg", [&] { return gen::SaveJpeg(path, picture, 90); }},
      {"icon bmp", [&] { return gen::SaveIconBmp(path, icon); }},
      {"icon png", [&] { return gen::SaveIconPng(path, icon); }},
      {"wav", [&] { return gen::SaveWav(path, {0, 1, 0}); }},
  };
  for (const auto& w : writers) {
    const auto saved = w.save();
    ASSERT_FALSE(saved) << w.name;
    EXPECT_NE(saved.error().find(path), std::string::npos) << w.name << ": " << saved.error();
  }
  const auto loaded = gen::LoadAnyPicture(path);
  ASSERT_FALSE(loaded);
  EXPECT_NE(loaded.error().find(path), std::string::npos) << loaded.error();
}

}  // namespace
}  // namespace mc
