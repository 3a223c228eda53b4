// Where the game finds its data: beside its binary (the build tree, a
// portable copy) before the install prefix's data folder, on small trees
// made in a temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app_folder.h"
#include "tests/support/temp_dir.h"

namespace mc {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDataFromBinary = "../share/games/mazecaster";

// Makes each of `folders` (relative to `root`) with Levels/, Real/ and Wierd/ in it.
void PutGameData(const fs::path& root, const std::vector<std::string>& folders) {
  for (const std::string& folder : folders)
    for (const char* name : {"Levels", "Real", "Wierd"}) fs::create_directories(root / folder / name);
}

TEST(FindDataFolder, BesideTheBinaryFirstThenTheInstallPrefix) {
  struct Case {
    const char* what;
    std::vector<std::string> data_in;  // folders holding the data, under the tree
    std::string expected;              // under the tree
    bool installed;
  };
  const Case cases[] = {
      {"a portable copy", {"games"}, "games", false},
      {"an installed copy", {"share/games/mazecaster"}, "share/games/mazecaster", true},
      {"both: the copy beside the binary wins", {"games", "share/games/mazecaster"}, "games", false},
      {"neither: beside the binary, where the missing files are named", {}, "games", false},
  };
  for (const Case& c : cases) {
    test::TempDir tree;
    fs::create_directories(tree.Path() / "games");
    PutGameData(tree.Path(), c.data_in);
    const DataFolder found = FindDataFolder((tree.Path() / "games").string(), kDataFromBinary);
    EXPECT_EQ(found.path, (tree.Path() / c.expected).string()) << c.what;
    EXPECT_EQ(found.installed, c.installed) << c.what;
  }
}

TEST(FindDataFolder, AFolderMissingAnyOfTheThreeIsNotTheData) {
  test::TempDir tree;
  fs::create_directories(tree.Path() / "games" / "Levels");  // a level maker's folder, no textures
  fs::create_directories(tree.Path() / "games" / "Real");
  PutGameData(tree.Path(), {"share/games/mazecaster"});
  const DataFolder found = FindDataFolder((tree.Path() / "games").string(), kDataFromBinary);
  EXPECT_EQ(found.path, (tree.Path() / "share/games/mazecaster").string());
  EXPECT_TRUE(found.installed);
}

TEST(FindDataFolder, TheInstalledTreeCanMove) {
  for (const char* prefix : {"usr", "opt/moved/here"}) {
    test::TempDir tree;
    fs::create_directories(tree.Path() / prefix / "games");
    PutGameData(tree.Path() / prefix, {"share/games/mazecaster"});
    const DataFolder found = FindDataFolder((tree.Path() / prefix / "games/").string(), kDataFromBinary);
    EXPECT_EQ(found.path, (tree.Path() / prefix / "share/games/mazecaster").string()) << prefix;
    EXPECT_TRUE(found.installed) << prefix;
  }
}

}  // namespace
}  // namespace mc
