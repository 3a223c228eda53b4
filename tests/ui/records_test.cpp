// The player's records: the fewest frames to each level's exit, kept
// across runs, shown at the level's end, and a broken file set aside.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kept_text.h"
#include "tests/support/game_flow.h"
#include "ui/records.h"

namespace mc {
namespace {

TEST(Records, KeptAcrossRuns) {
  MemoryKeptText kept;
  {
    Records first(kept);
    const RecordResult r = first.Finished("3 Real", 500);
    EXPECT_FALSE(r.best_before);
    EXPECT_EQ(first.Finished("3 Real", 450).best_before, 500);
    EXPECT_EQ(first.Finished("3 Wierd", 600).best_before, std::nullopt);  // each texture set its own
  }
  Records second(kept);  // the next run reads what the first wrote
  EXPECT_EQ(second.Best("3 Real"), 450);
  EXPECT_EQ(second.Best("3 Wierd"), 600);
  const RecordResult slower = second.Finished("3 Real", 470);
  EXPECT_EQ(slower.best_before, 450);
  EXPECT_EQ(second.Best("3 Real"), 450);  // a slower run is no record
  EXPECT_NE(slower.Text().find("470 frames"), std::string::npos);
  EXPECT_NE(slower.Text().find("450"), std::string::npos);
}

TEST(Records, ALongWalkIsKeptAndReadBack) {
  MemoryKeptText kept;
  Records(kept).Finished("10 Wierd", 40000);  // past the caption's 32767
  EXPECT_EQ(Records(kept).Best("10 Wierd"), 40000);
}

// A level of the player's own is named by its path, whatever it holds:
// none may break the file for every other record.
TEST(Records, ALevelOfAnyPathIsKeptAcrossRuns) {
  for (const std::string& name : std::vector<std::string>{"/home/a/my levels/1.bmp Real", "/home/a/12:30 = noon/1.bmp Wierd",
                                  "#ideas/1.bmp Real", ";old/1.bmp Real", "[new]/1.bmp Real", "100%25/1.bmp Real",
                                  // Deep folders: lines far longer than any reader's buffer.
                                  "/home/a/" + std::string(185, 'd') + "/1.bmp Real",
                                  "/home/a/" + std::string(8000, 'd') + "/1.bmp Real"}) {
    SCOPED_TRACE(name.substr(0, 60));
    MemoryKeptText kept;
    {
      Records first(kept);
      first.Finished("3 Real", 500);
      first.Finished(name, 321);
    }
    testing::internal::CaptureStderr();
    Records second(kept);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(second.Best(name), 321) << kept.Texts()[Kept::kRecords];
    EXPECT_EQ(second.Best("3 Real"), 500);
  }
}

TEST(Records, ABrokenFileIsSetAsideAndPlayGoesOn) {
  struct Case {
    std::string text;
    const char* said;  // where the message points, and why
  };
  const Case cases[] = {
      {"[records]\n3 Real = fast\n", "records:2: cannot read the record '3 Real = fast'"},
      {"[records]\n3 Real = 0\n", "records:2: "},
      {"3 Real = 40\n", "records:1: "},  // outside its section
      {"[records]\nno equals sign\n", "records:2: cannot read 'no equals sign'"},
      {"# ok\n[records]\n1 Real = 40\n\n3 Real = 99999999999\n", "records:5: "},
      {"[records]\n1 Real = 40\n" + std::string(300, 'x') + "\n", "records:3: cannot read 'xxxxxxxx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    MemoryKeptText kept;
    kept.Texts()[Kept::kRecords] = c.text;
    testing::internal::CaptureStderr();
    Records records(kept);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_NE(said.find("records.broken"), std::string::npos) << said;
    EXPECT_EQ(records.Best("3 Real"), std::nullopt);
    records.Finished("3 Real", 300);
    Records next(kept);
    EXPECT_EQ(next.Best("3 Real"), 300);
  }
}

// Two copies of the game playing at once: each write rereads the records
// and changes only its own, so neither loses the other's, and a better
// record set meanwhile stays.
TEST(Records, TwoGamesAtOnceKeepEachOthersRecords) {
  MemoryKeptText kept;
  Records a(kept), b(kept);
  a.Finished("1 Real", 500);
  b.Finished("2 Real", 600);
  b.Finished("1 Real", 700);  // b never saw a's 500: still no record
  kept.Texts()[Kept::kRecords] += "# a note of the player's\n";
  a.Finished("3 Wierd", 800);
  Records next(kept);
  EXPECT_EQ(next.Best("1 Real"), 500);
  EXPECT_EQ(next.Best("2 Real"), 600);
  EXPECT_EQ(next.Best("3 Wierd"), 800);
  EXPECT_NE(kept.Texts()[Kept::kRecords].find("# a note of the player's\n"), std::string::npos);
}

// Broken while the game ran: set aside beside any set aside before, never
// over it, and the new record kept.
TEST(Records, ATextBrokenMeanwhileIsSetAsideBesideTheOthers) {
  MemoryKeptText kept;
  kept.Texts()[Kept::kRecords] = "garbage at the start\n";
  testing::internal::CaptureStderr();
  Records records(kept);
  kept.Texts()[Kept::kRecords] = "garbage meanwhile\n";
  records.Finished("1 Real", 500);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("records.broken)"), std::string::npos) << said;
  EXPECT_NE(said.find("records.broken.2)"), std::string::npos) << said;
  EXPECT_EQ(kept.Aside().at("records.broken"), "garbage at the start\n");
  EXPECT_EQ(kept.Aside().at("records.broken.2"), "garbage meanwhile\n");
  EXPECT_EQ(Records(kept).Best("1 Real"), 500);
}

// Each record as the browser hands it over: only what the game writes.
TEST(Records, EachValueIsOneTheGameWrote) {
  struct Case {
    KeptValue value;
    bool taken;
  };
  const Case cases[] = {
      {{"records", "3 Real", "412"}, true},
      {{"records", "/home/a/my level.bmp Wierd", "1"}, true},
      {{"records", "3 Real", "2147483647"}, true},
      {{"records", "3 Real", "2147483648"}, false},
      {{"records", "3 Real", "0"}, false},
      {{"records", "3 Real", "-5"}, false},
      {{"records", "3 Real", "41.5"}, false},
      {{"records", "3 Real", ""}, false},
      {{"records", "", "40"}, false},
      {{"", "3 Real", "40"}, false},
      {{"settings", "3 Real", "40"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.section + "." + c.value.name + " = " + c.value.value);
    RecordTable best;
    const auto wrong = TakeRecord(best, c.value.section, c.value.name, c.value.value);
    EXPECT_EQ(!wrong, c.taken);
    EXPECT_EQ(best.size(), c.taken ? 1u : 0u);
    if (c.taken) {
      EXPECT_EQ(RecordValues(best), std::vector<KeptValue>{c.value});
    }
  }
}

using RecordsInPlay = test::GameFlow;

TEST_F(RecordsInPlay, TheEndShowsThisTimeAndTheBestOverTheQuestion) {
  MemoryKeptText kept;
  Records records(kept);
  form().KeepRecords(&records);
  std::vector<std::string> shown_with_question;
  game.boxes.OnShow([&](const ShownMessage& m) {
    if (m.title == "Level Complete") shown_with_question.push_back(form().Extras().RecordShown() ? "record" : "");
  });
  StartUp();
  game.boxes.Answer(mb::kYes);
  PlayToTheExit();
  game.boxes.Answer(mb::kYes);
  PlayToTheExit();
  EXPECT_EQ(shown_with_question, (std::vector<std::string>{"record", "record"}));
  EXPECT_FALSE(form().Extras().RecordShown());  // gone with the answer
  EXPECT_NE(kept.Texts()[Kept::kRecords].find("1 Real = "), std::string::npos) << kept.Texts()[Kept::kRecords];
  // The question itself is the game's own.
  EXPECT_EQ(game.boxes.Shown().back().text, test::kQuestionLevel1);
}

}  // namespace
}  // namespace mc
