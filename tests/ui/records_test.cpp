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

TEST(Records, TimesReadInSecondsWithTheFramesBeside) {
  struct Case {
    int frames;
    const char* shown;
  };
  const Case cases[] = {
      {1, "0.03 s (1 frame)"},   // 0.0286 rounds up
      {35, "1.00 s (35 frames)"},
      {90, "2.57 s (90 frames)"},
      {71, "2.03 s (71 frames)"},  // 2.0286: the leading zero of the hundredths stays
      {5266, "150.46 s (5266 frames)"},
      {2147483647, "61356675.63 s (2147483647 frames)"},  // the most a record holds, without overflow
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    EXPECT_EQ(TimeOf(c.frames), c.shown);
  }
  EXPECT_EQ((RecordResult{80, 90}.Text()), "2.29 s (80 frames): a new record! (it was 2.57 s (90 frames))");
  EXPECT_EQ((RecordResult{90, std::nullopt}.Text()), "2.57 s (90 frames), the first time: the record to beat");
}

// Each way of moving has records of its own; collision off has nothing to
// slide along, so sliding does not part its records.
TEST(Records, EachWayOfMovingHasItsOwnName) {
  struct Case {
    MovingRules rules;
    const char* name;
  };
  const Case cases[] = {
      {{false, false, false}, "3 Real collision-off"},
      {{true, false, false}, "3 Real collision-on"},
      {{true, true, false}, "3 Real collision-on sliding"},
      {{false, true, false}, "3 Real collision-off"},
      {{false, false, true}, "3 Real collision-off mouse-turning"},
      {{true, true, true}, "3 Real collision-on sliding mouse-turning"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecordName(3, "/game/Levels/3.bmp", true, "Real", c.rules), c.name);
  }
  EXPECT_EQ(RecordName(3, "/home/a/my.bmp", false, "Wierd", {true, false, false}), "/home/a/my.bmp Wierd collision-on");
}

// A file from before records were kept by way of moving: its records stay
// as they were written, and none of them stands against a new time.
TEST(Records, AnOlderFilesRecordsAreKeptButNotBeaten) {
  MemoryKeptText kept;
  kept.Texts()[Kept::kRecords] = "[records]\n1 Real = 43\n3 Wierd = 500\n";
  testing::internal::CaptureStderr();
  {
    Records records(kept);
    EXPECT_EQ(records.Finished("1 Real collision-off", 90).best_before, std::nullopt);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  Records again(kept);
  EXPECT_EQ(again.Best("1 Real"), 43);
  EXPECT_EQ(again.Best("3 Wierd"), 500);
  EXPECT_EQ(again.Best("1 Real collision-off"), 90);
}

using RecordsInPlay = test::GameFlow;

// How a game ends decides whether it gave a time: only a walk from its own
// start to an exit does.
TEST_F(RecordsInPlay, OnlyAWalkToAnExitIsATime) {
  struct Case {
    const char* name;
    bool collision;
    int key;
    const char* stored;  // the records' text holds this, or nothing with "collision" when empty
    const char* shown;   // over the question
  };
  const Case cases[] = {
      // Backwards through the outer wall and off the map: the level ends, as
      // the game has it, but that is no way through the maze.
      {"off the map", false, vk::kDown, "", "Off the map: no record"},
      {"to the exit, collision off", false, vk::kUp, "1 Real collision-off = ", "the first time"},
      {"to the exit, collision on", true, vk::kUp, "1 Real collision-on = ", "the first time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScriptedGame g;
    test::InstallGameData(g.files, "/game");
    MemoryKeptText kept;
    Records records(kept);
    g.form->KeepRecords(&records);
    std::string shown;
    g.boxes.OnShow([&](const ShownMessage& m) {
      if (m.title == "Level Complete") shown = g.form->Extras().RecordText();
    });
    g.pump.PostAt(1, [&] { g.window.PressKey(vk::kS); });
    g.form->Form_Load();
    if (c.collision) g.Click(g.form->CollisionO);
    g.boxes.Answer(mb::kNo);
    g.keys.Hold(c.key);
    g.Click(g.form->cmdStart);
    EXPECT_EQ(g.boxes.Shown().front().text, test::kQuestionLevel1);  // the level ends either way
    EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
    const std::string& file = kept.Texts()[Kept::kRecords];
    if (*c.stored) {
      EXPECT_NE(file.find(c.stored), std::string::npos) << file;
      EXPECT_NE(shown.find(" s ("), std::string::npos) << shown;
    } else {
      EXPECT_EQ(file.find("collision"), std::string::npos) << file;
    }
  }
}

// A game started inside another ends on its own exit and gives its own
// time; the outer game then ends on that exit, in a maze not its own, and
// gives none, not even for the level the options named when it started.
TEST_F(RecordsInPlay, ANestedGamesExitCountsForThatGameOnly) {
  MemoryKeptText kept;
  Records records(kept);
  form().KeepRecords(&records);
  std::vector<std::string> shown;
  game.boxes.OnShow([&](const ShownMessage& m) {
    if (m.title == "Level Complete") shown.push_back(form().Extras().RecordText());
  });
  StartUp();
  bool nested = false;
  game.pump.Post([&] {
    if (nested) return;
    nested = true;
    game.window.PressKey(vk::kS);
    game.Click(form().LevelO[2]);
    game.Click(form().cmdStart);
  });
  game.boxes.Answer(mb::kYes);
  game.boxes.Answer(mb::kNo);
  game.keys.Hold(vk::kUp);
  game.Click(form().cmdStart);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].find("the first time"), std::string::npos) << shown[0];
  EXPECT_EQ(shown[1], "");
  const std::string& file = kept.Texts()[Kept::kRecords];
  EXPECT_NE(file.find("2 Real collision-off = "), std::string::npos) << file;
  EXPECT_EQ(file.find("1 Real"), std::string::npos) << file;
}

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
  EXPECT_NE(kept.Texts()[Kept::kRecords].find("1 Real collision-off = "), std::string::npos)
      << kept.Texts()[Kept::kRecords];
  // The question itself is the game's own.
  EXPECT_EQ(game.boxes.Shown().back().text, test::kQuestionLevel1);
}

}  // namespace
}  // namespace mc
