// The player's files between runs: found by the XDG rules, written whole
// or not at all, a broken one set aside, and --no-config touching none;
// only plain files of a bounded size read, the player's links and modes
// kept, and two games writing at once losing nothing.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/app_folder.h"
#include "platform/kept_text.h"
#include "platform/kept_text_later.h"
#include "platform/quoted_text.h"
#include "tests/support/temp_dir.h"

namespace mc {
namespace {

// The XDG variables pointed into a test's own folder, and put back after.
class KeptFilesTest : public ::testing::Test {
 protected:
  // Saves all four variables first, data home and HOME included, so the destructor restores each
  // one even though only three are pointed into the test's folder here.
  KeptFilesTest() {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "HOME"}) {
      const char* was = std::getenv(name);
      saved_.push_back({name, was ? std::optional<std::string>(was) : std::nullopt});
    }
    setenv("XDG_CONFIG_HOME", dir_.File("config").c_str(), 1);
    setenv("XDG_STATE_HOME", dir_.File("state").c_str(), 1);
    setenv("HOME", dir_.File("home").c_str(), 1);
  }
  // Puts back each saved value, and unsets a variable that had none, so one test's folders never
  // leak into the next.
  ~KeptFilesTest() override {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name, value->c_str(), 1);
      else unsetenv(name);
    }
  }
  // Reads the file straight from disk, bypassing KeptFiles, so a test can check what was really
  // written; a missing file reads as an empty string.
  std::string Read(const std::string& path) const {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  test::TempDir dir_;
  // An empty optional records that the variable was unset, which is not the same as set to empty;
  // the destructor relies on this difference.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(KeptFilesTest, EachTextInItsXdgFolder) {
  KeptFiles kept;
  EXPECT_EQ(kept.Where(Kept::kSettings), dir_.File("config") + "/mazecaster/mazecaster.conf");
  EXPECT_EQ(kept.Where(Kept::kRecords), dir_.File("state") + "/mazecaster/records");
  // Read's outer result fails only on an error. An empty inner optional means no file yet, so the
  // double dereference below is used only once a text exists.
  ASSERT_TRUE(kept.Read(Kept::kSettings));
  EXPECT_FALSE(*kept.Read(Kept::kSettings));  // none yet: no complaint
  ASSERT_TRUE(kept.Write(Kept::kSettings, "mute = true\n"));
  ASSERT_TRUE(kept.Write(Kept::kRecords, "[records]\n"));
  EXPECT_EQ(**kept.Read(Kept::kSettings), "mute = true\n");
  EXPECT_EQ(Read(dir_.File("state") + "/mazecaster/records"), "[records]\n");
  // Unset or relative, the XDG folders fall back under HOME.
  setenv("XDG_CONFIG_HOME", "relative/config", 1);
  // The same KeptFiles object now answers with the new paths, so Where reads the environment at
  // each call, not when the object is built.
  unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(kept.Where(Kept::kSettings), dir_.File("home") + "/.config/mazecaster/mazecaster.conf");
  EXPECT_EQ(kept.Where(Kept::kRecords), dir_.File("home") + "/.local/state/mazecaster/records");
}

TEST_F(KeptFilesTest, AWriteThatFailsLeavesTheOldTextAndNoTemporary) {
  KeptFiles kept;
  ASSERT_TRUE(kept.Write(Kept::kRecords, "old\n"));
  const std::string folder = dir_.File("state") + "/mazecaster";
  // Mode 0500 leaves the folder readable but not writable, so no new temporary can be created
  // beside the records.
  ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
  // If the folder is still writable after the chmod, the failure this test needs cannot be
  // produced, so the test skips.
  if (access(folder.c_str(), W_OK) == 0) {
    chmod(folder.c_str(), 0700);
    GTEST_SKIP() << "run as root: every folder can be written";
  }
  const auto written = kept.Write(Kept::kRecords, "new\n");
  // The mode is restored before any assertion, so that an early return still leaves a folder the
  // temporary directory can remove.
  chmod(folder.c_str(), 0700);
  ASSERT_FALSE(written);
  // The error must name the folder that refused the write.
  EXPECT_NE(written.error().find(folder), std::string::npos) << written.error();
  EXPECT_EQ(**kept.Read(Kept::kRecords), "old\n");
  // Exactly one entry must remain, the old records file, so the failed write left no temporary
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(KeptFilesTest, AFolderThatCannotBeMadeIsNamed) {
  // A plain file named state stands where the folder would go, so creating state/mazecaster has to
  // fail.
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
  // After the text is set aside, the records read as absent again, not as an error.
  EXPECT_FALSE(*kept.Read(Kept::kRecords));
}

TEST_F(KeptFilesTest, NoConfigReadsAndWritesNoSettings) {
  ASSERT_TRUE(KeptFiles().Write(Kept::kSettings, "volume = 10\n"));
  // Constructed with false, the object neither reads nor writes the settings, but it still handles
  // every other text.
  KeptFiles no_config(false);
  EXPECT_FALSE(*no_config.Read(Kept::kSettings));
  // The write reports success and changes nothing: the file still holds 10, not 90.
  ASSERT_TRUE(no_config.Write(Kept::kSettings, "volume = 90\n"));
  EXPECT_EQ(Read(no_config.Where(Kept::kSettings)), "volume = 10\n");
  ASSERT_TRUE(no_config.Write(Kept::kRecords, "[records]\n"));  // the records are still kept
  EXPECT_TRUE(*no_config.Read(Kept::kRecords));
}

TEST_F(KeptFilesTest, ATextSetAsideIsNeverWrittenOver) {
  KeptFiles kept;
  // Three set-asides in a row take .broken, then .broken.2, then .broken.3, so no earlier copy is
  // overwritten.
  for (const char* text : {"first", "second", "third"}) {
    ASSERT_TRUE(kept.Write(Kept::kRecords, text));
    ASSERT_TRUE(kept.SetAside(Kept::kRecords));
  }
  const std::string path = kept.Where(Kept::kRecords);
  EXPECT_EQ(Read(path + ".broken"), "first");
  EXPECT_EQ(Read(path + ".broken.2"), "second");
  EXPECT_EQ(Read(path + ".broken.3"), "third");
}

// What a careless desktop or a hostile sharer may leave where the settings
// belong: each is skipped with a line that says why, opening it never
// waits, and the game's writes leave it as it is.
TEST_F(KeptFilesTest, AFileThatIsNoPlainSmallFileIsSkippedAndLeftAlone) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    const char* said;  // why it is skipped
  };
  const Case cases[] = {
      {"endless", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "it is a device"},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "it is a FIFO"},
      {"a folder", [](const std::string& p) { fs::create_directories(p); }, "it is a folder"},
      {"huge", [](const std::string& p) { std::ofstream(p) << std::string(kMostKeptBytes + 1, '#'); },
       "larger than 1 MB"},
  };
  // Each case removes the config folder first, so the previous case's link, FIFO or folder cannot
  // affect this one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeptFiles kept;
    const std::string path = kept.Where(Kept::kSettings);
    fs::remove_all(dir_.File("config"));
    fs::create_directories(fs::path(path).parent_path());
    c.make(path);
    // Uses symlink_status so the type recorded is that of the path itself; in the first case that
    // is the link, not the device it names.
    const auto status = fs::symlink_status(path);
    // For the FIFO, reading must return with a reason rather than wait for a writer, and for
    // /dev/zero it must not read forever.
    const auto read = kept.Read(Kept::kSettings);
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().find(c.said), std::string::npos) << read.error();
    EXPECT_NE(read.error().find(path), std::string::npos) << read.error();
    const auto written = kept.Write(Kept::kSettings, "volume = 10\n");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().find(c.said), std::string::npos) << written.error();
    // The write is refused and the entry's type is unchanged, so a link stays a link and a FIFO
    // stays a FIFO.
    EXPECT_EQ(fs::symlink_status(path).type(), status.type());
  }
}

TEST_F(KeptFilesTest, AFileThatGrowsWhileReadIsCutShort) {
  // Past the bound however it stood when opened: a device reads as one.
  const auto read = ReadPlainFile("/dev/zero", 4096);
  ASSERT_FALSE(read);
  EXPECT_NE(read.error().find("a device"), std::string::npos) << read.error();
  const std::string small = dir_.File("small");
  std::ofstream(small) << std::string(4097, 'x');
  // The bound holds exactly: 4097 bytes fail against a bound of 4096, and the same file passes
  // with a bound of 4097.
  const auto over = ReadPlainFile(small, 4096);
  ASSERT_FALSE(over);
  EXPECT_NE(over.error().find("larger than 4096 bytes"), std::string::npos) << over.error();
  EXPECT_EQ(**ReadPlainFile(small, 4097), std::string(4097, 'x'));
}

TEST_F(KeptFilesTest, AReadOnlyFileIsLeftAsItIs) {
  KeptFiles kept;
  ASSERT_TRUE(kept.Write(Kept::kSettings, "volume = 30\n"));
  const std::string path = kept.Where(Kept::kSettings);
  // Mode 0444 makes the settings file read-only for its owner.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  const auto written = kept.Write(Kept::kSettings, "volume = 90\n");
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find("read-only"), std::string::npos) << written.error();
  EXPECT_EQ(Read(path), "volume = 30\n");
  EXPECT_EQ(**kept.Read(Kept::kSettings), "volume = 30\n");  // still read
}

// A dotfiles manager's link: the file it names takes the new text in its
// own folder, with its own mode, and the link stays a link.
TEST_F(KeptFilesTest, ALinkedFileIsWrittenThroughWithItsMode) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    // The relative target is resolved from the link's own folder. Going up two levels from
    // config/mazecaster reaches the test folder, then dotfiles.
    std::string target;  // as the link holds it
    bool exists;
  };
  const Case cases[] = {
      {"absolute", dir_.File("dotfiles/mazecaster.conf"), true},
      {"relative", "../../dotfiles/mazecaster.conf", true},
      {"dangling", dir_.File("dotfiles/mazecaster.conf"), false},
      {"a link to a link", dir_.File("dotfiles/second-link"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_.File("config"));
    fs::remove_all(dir_.File("dotfiles"));
    fs::create_directories(dir_.File("dotfiles"));
    const std::string real = dir_.File("dotfiles/mazecaster.conf");
    if (c.exists) {
      std::ofstream(real) << "# mine\nvolume = 30\n";
      ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    }
    // This second link names the real file relative to dotfiles and is the target of the last
    // case, a chain of two links.
    fs::create_symlink("mazecaster.conf", dir_.File("dotfiles/second-link"));
    KeptFiles kept;
    const std::string path = kept.Where(Kept::kSettings);
    fs::create_directories(fs::path(path).parent_path());
    fs::create_symlink(c.target, path);
    if (c.exists) {
      EXPECT_EQ(**kept.Read(Kept::kSettings), "# mine\nvolume = 30\n");
    }
    // Change passes the current text, or nullopt when the file is missing (the dangling case), and
    // writes what the function returns.
    ASSERT_TRUE(kept.Change(Kept::kSettings, [](const std::optional<std::string>& now) {
      return std::optional<std::string>(now.value_or("") + "mute = true\n");
    }));
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(Read(real), c.exists ? "# mine\nvolume = 30\nmute = true\n" : "mute = true\n");
    // An existing file keeps its 0640 mode. A file created through a dangling link gets owner read
    // and write only.
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::mask,
              c.exists ? fs::perms(0640) : fs::perms::owner_read | fs::perms::owner_write);
    // The two entries are the real file and second-link; any third entry would be a leftover
    // temporary.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.File("dotfiles")), {}), 2);  // no temporary left
  }
}

// A game killed while it wrote leaves its temporary: the next write,
// holding the lock every write holds, clears it, and only it.
TEST_F(KeptFilesTest, ATemporaryOfAWriteThatNeverEndedIsCleared) {
  namespace fs = std::filesystem;
  KeptFiles kept;
  ASSERT_TRUE(kept.Write(Kept::kRecords, "[records]\n"));
  const fs::path folder = fs::path(kept.Where(Kept::kRecords)).parent_path();
  // Of these four, only .records-a1B2c3 is expected to go. The oddly named one, the settings'
  // temporary and an unrelated file must all survive the records write.
  for (const char* name : {".records-a1B2c3", ".records-keep", ".mazecaster.conf-a1B2c3", "notes"})
    std::ofstream(folder / name) << std::string(1000, 'x');
  ASSERT_TRUE(kept.Write(Kept::kRecords, "[records]\n1 Real = 40\n"));
  EXPECT_FALSE(fs::exists(folder / ".records-a1B2c3"));
  for (const char* name : {".records-keep", ".mazecaster.conf-a1B2c3", "notes"}) EXPECT_TRUE(fs::exists(folder / name));
}

// Two games each adding their own lines, as fast as they can: every line
// of both is there at the end.
TEST_F(KeptFilesTest, TwoGamesWritingAtOnceLoseNothing) {
  // 60 lines from each game gives 120 lines in the end, which is what the count at the bottom
  // checks.
  constexpr int kEach = 60;
  const auto game = [](char name) {
    // A separate object per thread stands in for separate processes, so the two games can only
    // agree through the file and its lock.
    KeptFiles kept;  // each its own, as two processes have
    for (int i = 0; i < kEach; ++i)
      ASSERT_TRUE(kept.Change(Kept::kRecords, [&](const std::optional<std::string>& now) {
        return std::optional<std::string>(now.value_or("") + name + std::to_string(i) + "\n");
      }));
  };
  std::thread a(game, 'a'), b(game, 'b');
  a.join();
  b.join();
  const std::string text = **KeptFiles().Read(Kept::kRecords);
  for (const char name : {'a', 'b'})
    for (int i = 0; i < kEach; ++i)
      EXPECT_NE(text.find(std::string(1, name) + std::to_string(i) + "\n"), std::string::npos) << name << i;
  // Exactly 120 newlines: the loop above shows nothing was lost, and this count shows nothing was
  // doubled.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 * kEach);
}

TEST(PlayerFolder, TheXdgRulesForEveryFolder) {
  struct Case {
    const char* data_home;  // nullptr: unset
    const char* home;
    std::string folder;
  };
  // A trailing slash is trimmed. An empty or relative data home falls back to HOME. A bare slash
  // gives /mazecaster. An empty, relative or unset HOME gives an empty folder.
  const Case cases[] = {
      {"/data", "/home/a", "/data/mazecaster"},
      {"/data/", "/home/a", "/data/mazecaster"},
      {"", "/home/a", "/home/a/.local/share/mazecaster"},  // empty: ignored, never the root
      {"relative", "/home/a", "/home/a/.local/share/mazecaster"},
      {nullptr, "/home/a/", "/home/a/.local/share/mazecaster"},
      {"/", "/home/a", "/mazecaster"},
      {"", "", ""},
      {"", "relative", ""},
      {nullptr, nullptr, ""},
  };
  // This test has no fixture, so it saves and restores the two variables itself.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
  for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
    const char* was = std::getenv(name);
    saved.push_back({name, was ? std::optional<std::string>(was) : std::nullopt});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.data_home ? c.data_home : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    if (c.data_home) setenv("XDG_DATA_HOME", c.data_home, 1);
    else unsetenv("XDG_DATA_HOME");
    if (c.home) setenv("HOME", c.home, 1);
    else unsetenv("HOME");
    EXPECT_EQ(PlayerFolder(XdgBase::kData), c.folder);
  }
  for (const auto& [name, value] : saved) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
}

// A run of changes (a held volume key) is written once, after it pauses,
// with every change in order; what waits when the game ends is written.
TEST(KeptTextLater, ARunOfChangesIsWrittenOnceAndNothingIsLost) {
  MemoryKeptText memory;
  {
    // A 50 ms pause means a run of 30 quick changes is gathered into a single write.
    KeptTextLater later(memory, std::chrono::milliseconds(50));
    for (int i = 0; i < 30; ++i)
      later.Change(Kept::kSettings, [i](const std::optional<std::string>& now) {
        return std::optional<std::string>(now.value_or("") + std::to_string(i) + ",");
      });
    // Flush writes what is waiting now, so the count is exactly 1 and the text holds all 30
    // numbers in order.
    later.Flush();
    EXPECT_EQ(memory.Writes(), 1);
    std::string all;
    for (int i = 0; i < 30; ++i) all += std::to_string(i) + ",";
    EXPECT_EQ(memory.Texts()[Kept::kSettings], all);
    // This write is only queued; leaving the scope destroys the object, which writes it, and that
    // makes the second write.
    later.Write(Kept::kRecords, "[records]\n");
  }
  EXPECT_EQ(memory.Texts()[Kept::kRecords], "[records]\n");
  EXPECT_EQ(memory.Writes(), 2);
}

TEST(KeptTextLater, AFailedWriteIsSaidOnce) {
  // Every Change fails with the same error, so each flush below fails.
  struct Refusing final : KeptText {
    Expected<std::optional<std::string>, std::string> Read(Kept) override { return std::optional<std::string>(); }
    Expected<void, std::string> Change(Kept, const KeptChange&) override { return Fail(std::string("disk full")); }
    Expected<std::string, std::string> SetAside(Kept) override { return Fail(std::string("no")); }
    std::string Where(Kept) const override { return "nowhere"; }
  } refusing;
  testing::internal::CaptureStderr();
  {
    // With a zero pause, each Flush tries the write straight away; three failures still print one
    // line on stderr.
    KeptTextLater later(refusing, std::chrono::milliseconds(0));
    for (int i = 0; i < 3; ++i) {
      later.Write(Kept::kSettings, "volume = 10\n");
      later.Flush();
    }
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "mazecaster: the settings are not kept: disk full\n");
}

TEST(SafeText, ControlBytesAreShownNeverPassedOn) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"plain words", "plain words"},
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
      {"\x1b]52;c;aGk=\x1b\\", "\\x1b]52;c;aGk=\\x1b\\"},
      {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
      {"del\x7f", "del\\x7f"},
      {"caf\xc3\xa9 \xe2\x86\x92", "caf\xc3\xa9 \xe2\x86\x92"},  // UTF-8 stays
      {"c1 \xc2\x9b" "2J", "c1 \\xc2\\x9b2J"},                   // the C1 CSI, as UTF-8
      {"raw \x9b" "2J", "raw \\x9b2J"},                           // and as a lone byte
      {"cut \xe2\x86", "cut \\xe2\\x86"},
  };
  // Each control byte is shown as a lowercase \xNN escape. Complete UTF-8 characters pass through
  // unchanged, while a C1 control encoded as UTF-8, a lone high byte and a cut-off sequence are
  // escaped byte by byte.
  for (const Case& c : cases) EXPECT_EQ(SafeText(c.text), c.shown);
  // By default 100 characters are cut to 40 and wrapped in single quotes.
  EXPECT_EQ(QuotedText(std::string(100, 'a')), "'" + std::string(40, 'a') + "'");
  // A limit of 1 keeps one whole three-byte character, never part of one.
  EXPECT_EQ(QuotedText("\xe2\x86\x92\xe2\x86\x92", 1), "'\xe2\x86\x92'");  // whole characters only
}

}  // namespace
}  // namespace mc
