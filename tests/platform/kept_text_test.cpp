// The player's files between runs: found by the XDG rules, written whole
// or not at all, a broken one set aside, and --no-config touching none.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/kept_text.h"
#include "tests/support/temp_dir.h"

namespace mc {
namespace {

// The XDG variables pointed into a test's own folder, and put back after.
class KeptFilesTest : public ::testing::Test {
 protected:
  KeptFilesTest() {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "HOME"}) {
      const char* was = std::getenv(name);
      saved_.push_back({name, was ? std::optional<std::string>(was) : std::nullopt});
    }
    setenv("XDG_CONFIG_HOME", dir_.File("config").c_str(), 1);
    setenv("XDG_STATE_HOME", dir_.File("state").c_str(), 1);
    setenv("HOME", dir_.File("home").c_str(), 1);
  }
  ~KeptFilesTest() override {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name, value->c_str(), 1);
      else unsetenv(name);
    }
  }
  std::string Read(const std::string& path) const {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  test::TempDir dir_;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(KeptFilesTest, EachTextInItsXdgFolder) {
  KeptFiles kept;
  EXPECT_EQ(kept.Where(Kept::kSettings), dir_.File("config") + "/mazecaster/mazecaster.conf");
  EXPECT_EQ(kept.Where(Kept::kRecords), dir_.File("state") + "/mazecaster/records");
  ASSERT_TRUE(kept.Read(Kept::kSettings));
  EXPECT_FALSE(*kept.Read(Kept::kSettings));  // none yet: no complaint
  ASSERT_TRUE(kept.Write(Kept::kSettings, "mute = true\n"));
  ASSERT_TRUE(kept.Write(Kept::kRecords, "[records]\n"));
  EXPECT_EQ(**kept.Read(Kept::kSettings), "mute = true\n");
  EXPECT_EQ(Read(dir_.File("state") + "/mazecaster/records"), "[records]\n");
  // Unset or relative, the XDG folders fall back under HOME.
  setenv("XDG_CONFIG_HOME", "relative/config", 1);
  unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(kept.Where(Kept::kSettings), dir_.File("home") + "/.config/mazecaster/mazecaster.conf");
  EXPECT_EQ(kept.Where(Kept::kRecords), dir_.File("home") + "/.local/state/mazecaster/records");
}

TEST_F(KeptFilesTest, AWriteThatFailsLeavesTheOldTextAndNoTemporary) {
  KeptFiles kept;
  ASSERT_TRUE(kept.Write(Kept::kRecords, "old\n"));
  const std::string folder = dir_.File("state") + "/mazecaster";
  ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
  if (access(folder.c_str(), W_OK) == 0) {
    chmod(folder.c_str(), 0700);
    GTEST_SKIP() << "run as root: every folder can be written";
  }
  const auto written = kept.Write(Kept::kRecords, "new\n");
  chmod(folder.c_str(), 0700);
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find(folder), std::string::npos) << written.error();
  EXPECT_EQ(**kept.Read(Kept::kRecords), "old\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(KeptFilesTest, AFolderThatCannotBeMadeIsNamed) {
  std::ofstream(dir_.File("state")) << "a file where the folder would be";
  const auto written = KeptFiles().Write(Kept::kRecords, "[records]\n");
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find(dir_.File("state") + "/mazecaster"), std::string::npos) << written.error();
}

TEST_F(KeptFilesTest, ABrokenTextIsSetAsideForThePlayer) {
  KeptFiles kept;
  ASSERT_TRUE(kept.Write(Kept::kRecords, "garbage"));
  const auto aside = kept.SetAside(Kept::kRecords);
  ASSERT_TRUE(aside);
  EXPECT_EQ(*aside, kept.Where(Kept::kRecords) + ".broken");
  EXPECT_EQ(Read(*aside), "garbage");
  EXPECT_FALSE(*kept.Read(Kept::kRecords));
}

TEST_F(KeptFilesTest, NoConfigReadsAndWritesNoSettings) {
  ASSERT_TRUE(KeptFiles().Write(Kept::kSettings, "volume = 10\n"));
  KeptFiles no_config(false);
  EXPECT_FALSE(*no_config.Read(Kept::kSettings));
  ASSERT_TRUE(no_config.Write(Kept::kSettings, "volume = 90\n"));
  EXPECT_EQ(Read(no_config.Where(Kept::kSettings)), "volume = 10\n");
  ASSERT_TRUE(no_config.Write(Kept::kRecords, "[records]\n"));  // the records are still kept
  EXPECT_TRUE(*no_config.Read(Kept::kRecords));
}

}  // namespace
}  // namespace mc
