// Demos: the file format read back as written, malformed files refused with
// their line, and sessions on the scripted backends recorded and replayed,
// including replays the game departs from.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "platform/bmp_writer.h"
#include "tests/support/game_data.h"
#include "tests/support/scripted_game.h"
#include "ui/demo/demo_file.h"
#include "ui/demo/demo_recorder.h"
#include "ui/demo/run_demo.h"

namespace mc::demo {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

std::string Repeat(const std::string& part, std::size_t times) {
  std::string whole;
  for (std::size_t i = 0; i < times; ++i) whole += part;
  return whole;
}

TEST(DemoFile, EveryRecordReadsBackAsWritten) {
  const Record records[] = {
      PumpBegin{PumpKind::kEvents},
      PumpBegin{PumpKind::kIdle},
      PumpBegin{PumpKind::kWait},
      PumpEnd{0},
      PumpEnd{20000},
      KeyDown{83, true},
      KeyUp{38},
      Mouse{true, "LevelO(10)", 0, 0},
      Mouse{false, "", -3, 471},
      Close{},
      Poll{38, -128},
      Box{7, 1200},
      Start{10, "Wierd", true},
      File{"Levels/10.bmp", 0x0a1b2c3d},
      // A folder of the player's own: what would end the word or the line.
      File{"/home/ann/my levels/100% mine\t\r\n/10.bmp", 0x0a1b2c3d},
      // A pose that only 17 digits carry exactly.
      Checkpoint{32767, 0.1 + 0.2, 85.99999999999997, -26, 0xffffffff},
      End{},
      DesktopWidth{1920},
      ListedMode{3, DisplayMode{640, 480, 16, 60}},
      ListedMode{4, std::nullopt},
      ModeChange{-2},
      Chosen{PlayerChoices{true, true}},
      Chosen{PlayerChoices{false, true}},
      Turned{-37},
  };
  for (const Record& record : records) {
    const std::string written = FormatRecord(record);
    SCOPED_TRACE(written);
    auto read = ParseDemo("mazecaster-demo 1\n" + written + "\n");
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(FormatRecord((*read)[0].record), written);
    EXPECT_EQ((*read)[0].line, 2);
  }
}

// A picture's path is one word: escaped where it must be, and a path an
// earlier demo wrote with a '%' of its own reads as it stands.
TEST(DemoFile, APathReadsAsThePictureItNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"f my%20levels/1.bmp 0a1b2c3d", "my levels/1.bmp"},
      {"f 50%off/1.bmp 0a1b2c3d", "50%off/1.bmp"},
      {"f 50%25off%2/1.bmp 0a1b2c3d", "50%off%2/1.bmp"},
  };
  for (const auto& [line, path] : cases) {
    auto read = ParseDemo(std::string("mazecaster-demo 1\n") + line + "\n");
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(std::get<File>((*read)[0].record).path, path) << line;
  }
}

TEST(DemoFile, MalformedDemosAreRefusedWithTheirLine) {
  struct Case {
    const char* name;
    std::string text;
    std::string reason;
  };
  const Case cases[] = {
      {"empty", "", "the file is empty"},
      {"only comments", "# nothing\n\n", "the file is empty"},
      {"another file", "BM6\x10\x0e\0\0", "line 1: not a demo of this game"},
      {"a later version", "mazecaster-demo 2\nD .\n", "line 1: a demo of version 2"},
      {"no version", "mazecaster-demo\n", "the record ends before its version"},
      {"unknown record", "mazecaster-demo 1\nD .\nD . q 1\n", "line 3: unknown record 'q'"},
      {"a record without its last field", "mazecaster-demo 1\nD . h 38\n", "line 2: the record ends before its key word"},
      {"a header with more words", "mazecaster-demo 1 extra\nD .\n", "line 1: the header has more than its name and version"},
      {"records after the end", "mazecaster-demo 1\nD .\ne\nD .\n", "line 4: \"D\" after the end of the demo (line 3)"},
      {"an end that began nowhere", "mazecaster-demo 1\nD . .\n", "line 2: a pump call ends that never began"},
      {"games deeper than the game plays", "mazecaster-demo 1\n" + Repeat("D ", kMaxOpenPumps + 1) + "\n",
       "line 2: more than 33 pump calls open at once: the game plays at most 32 games inside each other"},
      {"a word longer than any record's", "mazecaster-demo 1\nm " + std::string(100000, 'x') + "\n",
       "line 2: a word of 100000 characters (\"" + std::string(40, 'x') + "...\"), longer than any record holds"},
      {"a line longer than a session writes", "mazecaster-demo 1\n" + std::string(kMaxLineBytes + 1, ' ') + "\n",
       "line 2: longer than 4194304 characters"},
      {"an unknown record, quoted short", "mazecaster-demo 1\n" + std::string(500, 'q') + "\n",
       "line 2: unknown record '" + std::string(40, 'q') + "...'"},
      {"key out of range", "mazecaster-demo 1\nD k 300 0 .\n", "line 2: key '300' is not a whole number from 0 to 255"},
      {"shift not 0 or 1", "mazecaster-demo 1\nD k 38 2 .\n", "shift '2'"},
      {"a word for a number", "mazecaster-demo 1\nD . h 38 held\n", "key word 'held'"},
      {"short CRC", "mazecaster-demo 1\nf Levels/1.bmp 12\n", "CRC '12' is not 8 hexadecimal digits"},
      {"position not a number", "mazecaster-demo 1\nv 3 east 2 0 00000000\n", "X 'east' is not a number"},
      {"level 11", "mazecaster-demo 1\ns 11 Real 1\n", "level '11'"},
      {"box answer 0", "mazecaster-demo 1\nb 0 10\n", "answer '0'"},
      {"a choice this game does not know", "mazecaster-demo 1\no mouse-turning jumping\n",
       "line 2: unknown choice 'jumping'"},
      {"choices after the game began", "mazecaster-demo 1\nw 1024\no wall-sliding\n",
       "line 3: the player's choices (\"o wall-sliding\") come before every other record"},
      {"a turn that is not a number", "mazecaster-demo 1\nD . t left\n", "turn 'left' is not a whole number"},
      // A stranger's demo never writes to the player's terminal.
      {"escape sequences", "mazecaster-demo 1\n\x1b]0;owned\x07\x1b[2J\n",
       "line 2: unknown record '\\x1b]0;owned\\x07\\x1b[2J'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // As a replay reads it, before the game starts.
    auto read = OutlineDemo(DemoReader::FromText(c.text));
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().find(c.reason), std::string::npos) << read.error();
  }
}

TEST(DemoFile, ADemoThatCannotBeMadeIsRefusedWithTheReason) {
  struct Case { const char* path; std::string reason; };
  const Case cases[] = {
      {"/nonexistent-folder/walk.demo", std::strerror(ENOENT)},
      {"/dev/full", std::strerror(ENOSPC)},  // opens, but the header cannot be written
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto writer = DemoWriter::Open(c.path);
    ASSERT_FALSE(writer);
    EXPECT_EQ(writer.error(), std::string("cannot write the demo ") + c.path + ": " + c.reason);
  }
}

// A session cut off while writing a line (a full disk) leaves that line
// unfinished: it is not read, and the demo ends before it.
TEST(DemoFile, AnUnfinishedLastLineIsLeftUnread) {
  DemoReader reader = DemoReader::FromText("mazecaster-demo 1\nD . h 38 -128\nD . h 38 -12");
  std::vector<std::string> read;
  for (auto next = reader.Next(); next && *next; next = reader.Next()) read.push_back(FormatRecord((*next)->record));
  EXPECT_EQ(read, (std::vector<std::string>{"D", ".", "h 38 -128"}));
  EXPECT_TRUE(reader.CutInALine());
  DemoReader whole = DemoReader::FromText("mazecaster-demo 1\nD .\n");
  while (auto next = whole.Next()) {
    if (!*next) break;
  }
  EXPECT_FALSE(whole.CutInALine());
}

// Lines are counted however many there are, comments and blank ones too.
TEST(DemoFile, AFaultFarDownNamesItsOwnLine) {
  const std::string text = "mazecaster-demo 1\n" + Repeat("D .\n# a comment\n\n", 100000) + "D . h 38\n";
  auto read = ParseDemo(text);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), "line 300002: the record ends before its key word");
}

TEST(DemoFile, TheOutlineHoldsWhatAWatchedReplayWaits) {
  auto outline = OutlineDemo(DemoReader::FromText("mazecaster-demo 1\nI . 9999\nW D . . 850\nW\n"));
  ASSERT_TRUE(outline) << outline.error();
  EXPECT_EQ(outline->timed_ends, (std::vector<std::int32_t>{9999, 850, -1}));
  EXPECT_FALSE(outline->ended);
  auto ended = OutlineDemo(DemoReader::FromText("mazecaster-demo 1\nW . 5 e\n"));
  ASSERT_TRUE(ended) << ended.error();
  EXPECT_TRUE(ended->ended);
  EXPECT_FALSE(ended->chosen);
  auto chosen = OutlineDemo(DemoReader::FromText("mazecaster-demo 1\no wall-sliding\nW . 5 e\n"));
  ASSERT_TRUE(chosen) << chosen.error();
  EXPECT_TRUE(chosen->chosen);
  EXPECT_TRUE(chosen->choices.wall_sliding);
  EXPECT_FALSE(chosen->choices.mouse_turning);
  EXPECT_EQ(chosen->timed_ends, (std::vector<std::int32_t>{5}));
}

// A session recorded on the headless machine with the test data, started
// up to the options screen.
struct Recording {
  explicit Recording(DemoWriter writer)
      : recorder(machine.services, std::move(writer)), form(recorder.Services(), test::StandInPictures()) {
    test::InstallGameData(machine.files, "/game");
    recorder.Attach(form);
    machine.pump.SkipIdleCalls(true);
    machine.pump.PostAt(1, [this] { machine.window.PressKey(vk::kS); });
    form.Form_Load();
  }
  void ClickStart() {
    const Rect r = form.Controls().WindowRect(form.cmdStart);
    machine.window.ClickAt(r.x + r.w / 2, r.y + r.h / 2);
  }
  // Until the game ends, as RunGame waits between games.
  void PlayOn() {
    while (!form.Ending()) recorder.Services().pump.WaitEvents();
    recorder.Finish();
  }

  ScriptedPlatform machine;
  DemoRecorder recorder;
  GForm form;
};

// The refreshes of a fast display between frames: how many drew a picture,
// and how many of those showed the screen something else than the frame's
// own picture (the window's drawing with the hint of M or anything else
// over it). Where a step changes nothing in view the two are alike.
struct Refreshes {
  int drawn = 0, differed = 0;

  void Refresh(ScriptedWindow& window, double fraction) {
    if (!window.RefreshBetweenFrames(fraction)) return;
    ++drawn;
    if (window.Shown().CurrentImage() != window.Composite().CurrentImage()) ++differed;
  }
};

// Sessions on the scripted backends, with the small levels of the test data.
class DemoReplay : public ::testing::Test {
 protected:
  DemoReplay() {
    folder_ = std::filesystem::temp_directory_path() /
              ("mazecaster-demo-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  ~DemoReplay() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path Path(const char* name) const { return folder_ / name; }

  // The middle of a control, where a player clicks.
  static void Click(ScriptedPlatform& machine, const GForm& form, int id) {
    const Rect r = form.Controls().WindowRect(id);
    machine.window.ClickAt(r.x + r.w / 2, r.y + r.h / 2);
  }

  // Starts the game to its options screen (S on the title screen); two
  // frames into the game to come, C, then S and Start once more: a game
  // inside the game.
  // `each_call`, when given, runs at every pump call first.
  static void ToOptionsWithANestedGameAhead(ScriptedPlatform& machine, GForm& form,
                                            std::function<void()> each_call = {}) {
    machine.pump.SkipIdleCalls(true);
    machine.pump.PostAt(1, [&machine] { machine.window.PressKey(vk::kS); });
    form.Form_Load();
    machine.pump.EachCall([&machine, &form, each_call, nested = false](long) mutable {
      if (each_call) each_call();
      if (form.State().Form.FrameCount != 2 || nested) return;
      nested = true;
      machine.pump.Post([&machine, &form] {
        machine.window.PressKey(vk::kC);
        machine.window.PressKey(vk::kS);
        Click(machine, form, form.cmdStart);
      });
    });
  }

  // Plays level 1 as a player would, recorded: S, Start, Up held to the
  // exit with a screenshot on the way and a nested game started from its
  // options, Yes, then No. Returns the screenshot; `heard`, when given,
  // receives the sounds the session played. `smooth`, when given, makes the
  // display a fast one, refreshed twice between frames, and counts the
  // pictures drawn between frames and those of them that showed the
  // screen something else than the frame's own picture.
  Picture RecordSession(const std::filesystem::path& demo, std::vector<SoundEffect>* heard = nullptr,
                        Refreshes* smooth = nullptr) {
    ScriptedPlatform machine;
    if (smooth) machine.window.SetRefreshShare(0.4);
    test::InstallGameData(machine.files, "/game");
    auto writer = DemoWriter::Open(demo);
    EXPECT_TRUE(writer) << writer.error();
    DemoRecorder recorder(machine.services, std::move(*writer));
    GForm form(recorder.Services(), test::StandInPictures());
    recorder.Attach(form);
    // A fast display refreshes twice between frames.
    ToOptionsWithANestedGameAhead(machine, form, [&] {
      if (smooth)
        for (const double fraction : {0.6, 0.9}) smooth->Refresh(machine.window, fraction);
    });
    machine.keys.Hold(vk::kUp);
    machine.boxes.Answer(mb::kYes);
    machine.boxes.Answer(mb::kNo);
    machine.pump.Post([&] { Click(machine, form, form.cmdStart); });
    while (!form.Ending()) recorder.Services().pump.WaitEvents();
    recorder.Finish();
    if (heard) *heard = machine.sound.Played();
    return machine.files.Files().at("/game/Pic.bmp");
  }

  // Replays a demo headless on fresh data; `change` may alter the data.
  ReplayResult Replay(const std::filesystem::path& demo, Picture* screenshot = nullptr,
                      const std::function<void(ScriptedPictureFiles&)>& change = {},
                      std::vector<SoundEffect>* heard = nullptr) {
    ScriptedPlatform machine;
    test::InstallGameData(machine.files, "/game");
    if (change) change(machine.files);
    ReplayResult result = ReplayDemo(machine.services, test::StandInPictures(), demo, false);
    const auto shot = machine.files.Files().find("/game/Pic.bmp");
    if (screenshot && shot != machine.files.Files().end()) *screenshot = shot->second;
    if (heard) *heard = machine.sound.Played();
    return result;
  }

  std::filesystem::path folder_;
};

TEST_F(DemoReplay, ASessionReplaysToTheSameScreenshotBoxesAndEnd) {
  const Picture recorded = RecordSession(Path("session.demo"));
  Picture replayed;
  const ReplayResult result = Replay(Path("session.demo"), &replayed);
  ASSERT_EQ(result.status, 0) << result.error;
  EXPECT_EQ(replayed, recorded);
  EXPECT_EQ(result.box_titles,
            (std::vector<std::string>{"Level Complete", "Level Complete", "Thanks 4 Playing!"}));
  EXPECT_GT(result.frames, 2);
  // The demo holds what docs/demos.md says: both Starts, and each a line a frame.
  const std::string text = ReadAll(Path("session.demo"));
  EXPECT_NE(text.find(" s 1 Real 0"), std::string::npos);
  EXPECT_NE(text.find("\nD . h 38 -128 h 40 0 h 37 0 h 39 0\n"), std::string::npos);
  // A player who chose nothing: no choices, no turns, the demo as ever.
  EXPECT_EQ(text.find("\no "), std::string::npos);
  EXPECT_EQ(text.find(" t "), std::string::npos);
}

// A player who chose mouse turning and wall sliding: the demo opens with
// those choices and holds each frame's turn, and a replay plays with them,
// so it needs nothing of its watcher's. Without its first line the same
// demo is another game, which the replay says at once.
TEST_F(DemoReplay, TheChoicesAndTheTurnsReplayAsRecorded) {
  Integer recorded_angle = 0;
  {
    ScriptedPlatform machine;
    test::InstallGameData(machine.files, "/game");
    auto writer = DemoWriter::Open(Path("chosen.demo"));
    ASSERT_TRUE(writer) << writer.error();
    DemoRecorder recorder(machine.services, std::move(*writer));
    GForm form(recorder.Services(), test::StandInPictures());
    form.State().Choices = PlayerChoices{true, true};
    recorder.Attach(form);
    machine.pump.SkipIdleCalls(true);
    machine.pump.PostAt(1, [&] { machine.window.PressKey(vk::kS); });
    form.Form_Load();
    bool turned = false;
    machine.pump.EachCall([&](long) {
      if (form.State().Form.FrameCount != 2 || turned) return;
      turned = true;
      machine.keys.MovePointer(75);
    });
    machine.keys.Hold(vk::kUp);
    machine.boxes.Answer(mb::kNo);
    machine.pump.Post([&] {
      const Rect r = form.Controls().WindowRect(form.cmdStart);
      machine.window.ClickAt(r.x + r.w / 2, r.y + r.h / 2);
    });
    while (!form.Ending()) recorder.Services().pump.WaitEvents();
    recorder.Finish();
    recorded_angle = form.State().Mod.Angle;
  }
  EXPECT_EQ(recorded_angle, 37);
  const std::string text = ReadAll(Path("chosen.demo"));
  EXPECT_EQ(text.rfind("mazecaster-demo 1\no mouse-turning wall-sliding\n", 0), 0u) << text.substr(0, 80);
  EXPECT_NE(text.find(" h 39 0 t 37\n"), std::string::npos);
  const ReplayResult replay = Replay(Path("chosen.demo"));
  ASSERT_EQ(replay.status, 0) << replay.error;
  EXPECT_EQ(replay.box_titles, (std::vector<std::string>{"Level Complete", "Thanks 4 Playing!"}));

  std::string without = text;
  without.erase(without.find("o mouse-turning"), std::string("o mouse-turning wall-sliding\n").size());
  WriteAll(Path("unchosen.demo"), without);
  const ReplayResult other = Replay(Path("unchosen.demo"));
  EXPECT_EQ(other.status, 1);
  EXPECT_NE(other.error.find("where the demo has \"t "), std::string::npos) << other.error;
}

// Smooth motion shows the screen more pictures and changes nothing else:
// the same screenshot, the same demo with the same views' CRCs, and a demo
// replays on a fast display, drawing between its frames, as on a slow one.
TEST_F(DemoReplay, ASessionWithSmoothMotionRecordsAndReplaysAsOneWithout) {
  Refreshes glided;
  const Picture smooth = RecordSession(Path("smooth.demo"), nullptr, &glided);
  const Picture plain = RecordSession(Path("plain.demo"));
  EXPECT_GT(glided.drawn, 10);
  EXPECT_GT(glided.differed, 0);
  EXPECT_EQ(EncodeBmp(smooth), EncodeBmp(plain));
  // Alike but for the time the last box waited.
  const auto untimed = [](const std::string& demo) { return std::regex_replace(demo, std::regex(R"(\. \d+ e\n$)"), ""); };
  EXPECT_EQ(untimed(ReadAll(Path("smooth.demo"))), untimed(ReadAll(Path("plain.demo"))));

  for (const char* demo : {"smooth.demo", "plain.demo"}) {
    SCOPED_TRACE(demo);
    ScriptedPlatform machine;
    test::InstallGameData(machine.files, "/game");
    machine.window.SetRefreshShare(0.4);
    Refreshes between;
    machine.pump.EachCall([&](long) { between.Refresh(machine.window, 0.6); });
    // Paced, so that the replay pumps the machine's own events, where the
    // refreshes come.
    const ReplayResult fast = ReplayDemo(machine.services, test::StandInPictures(), Path(demo).string(), true);
    Picture replayed;
    const ReplayResult slow = Replay(Path(demo), &replayed);
    ASSERT_EQ(fast.status, 0) << fast.error;
    ASSERT_EQ(slow.status, 0) << slow.error;
    EXPECT_GT(between.drawn, 10);
    EXPECT_GT(between.differed, 0);
    EXPECT_EQ(fast.frames, slow.frames);
    EXPECT_EQ(fast.view_crc, slow.view_crc);
    EXPECT_EQ(fast.box_titles, slow.box_titles);
    EXPECT_EQ(EncodeBmp(machine.files.Files().at("/game/Pic.bmp")), EncodeBmp(plain));
    EXPECT_EQ(EncodeBmp(replayed), EncodeBmp(plain));
  }
}

// Sound follows the frames and the clicks, so a watched demo sounds as the
// session did, and the demo itself holds nothing of it.
TEST_F(DemoReplay, AReplaySoundsAsTheSessionDid) {
  std::vector<SoundEffect> recorded, replayed;
  RecordSession(Path("session.demo"), &recorded);
  const ReplayResult result = Replay(Path("session.demo"), nullptr, {}, &replayed);
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_FALSE(recorded.empty());
  EXPECT_EQ(replayed, recorded);
}

TEST_F(DemoReplay, AReplayTheGameDepartsFromStopsNamingTheFrameAndLine) {
  RecordSession(Path("session.demo"));
  const std::string recorded = ReadAll(Path("session.demo"));
  auto replace_first = [](std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  struct Case {
    const char* name;
    std::function<std::string(std::string)> edit;
    std::function<void(ScriptedPictureFiles&)> change;
    std::string reason;
  };
  const Case cases[] = {
      {"cut short after the first frames",
       [](std::string t) { return t.substr(0, t.find("\nD ", t.find("\nD ") + 1)); }, {},
       "the demo ends before that"},
      {"a click on a control the game lacks",
       [&](std::string t) { return replace_first(t, "m cmdStart", "m cmdFinish"); }, {},
       "cmdFinish, a control the game does not have"},
      {"a different key polled", [&](std::string t) { return replace_first(t, "h 38 -128", "h 40 -128"); }, {},
       "the game asked whether key 38 is held, where the demo has \"h 40 -128\""},
      {"a changed level", [](std::string t) { return t; },
       [](ScriptedPictureFiles& files) {
         files.Put("/game/Levels/1.bmp", test::LevelPictureOf({"#####", "#.E.#", "#...#", "#.S.#", "#####"}));
       },
       "Levels/1.bmp is not the picture the demo was recorded with"},
      {"a pose the game does not reach",
       [&](std::string t) { return replace_first(t, "v 18 2.0000741228718084", "v 18 2.5"); }, {},
       "the game stands at v 18 2.0000741228718084 1.4000000017169385 0 8070925c, where the demo has v 18 2.5 "},
      {"a frame's pump that never ends", [&](std::string t) { return replace_first(t, "D . h 38", "D h 38"); }, {},
       "the game had handled the window's events, where the demo has \"h 38"},
      // Without the state before each box, frames changed after the last
      // one would replay to another view unnoticed.
      {"the states before the boxes removed and the last frames changed",
       [](std::string t) {
         t = std::regex_replace(t, std::regex("v [^ ]+ [^ ]+ [^ ]+ [^ ]+ [^ ]+ "), "");
         const std::size_t last = t.rfind("h 38 -128");
         return t.replace(last, 9, "h 38 0");
       },
       {}, "where the demo has \"b 6 "},
      // Cancel: no player could answer a Yes/No question so.
      {"an answer the box has no button for", [&](std::string t) { return replace_first(t, " 8070925c b 6 ", " 8070925c b 2 "); }, {},
       "where the demo answers 2, not one of its buttons (Yes 6 or No 7)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(Path("edited.demo"), c.edit(recorded));
    const ReplayResult result = Replay(Path("edited.demo"), nullptr, c.change);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("frame "), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(" of the demo)"), std::string::npos) << result.error;
  }
}

TEST_F(DemoReplay, ADemoWithRecordsAfterItsEndIsRefusedBeforeTheGameStarts) {
  RecordSession(Path("session.demo"));
  const std::string recorded = ReadAll(Path("session.demo"));
  WriteAll(Path("twice.demo"), recorded + recorded.substr(recorded.find('\n') + 1));
  const ReplayResult result = Replay(Path("twice.demo"));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.frames, 0);
  EXPECT_NE(result.error.find("after the end of the demo"), std::string::npos) << result.error;
}

// A disk that fills up during the session: the player is asked, the game
// ends or plays on as answered, and the demo, cut where the write failed,
// replays up to its cut.
TEST_F(DemoReplay, ARecordingThatCannotBeWrittenAsksAndItsDemoReplaysToTheCut) {
  struct Case { int answer; bool played_to_the_exit; };
  for (const Case c : {Case{mb::kNo, false}, Case{mb::kYes, true}}) {
    SCOPED_TRACE(c.answer == mb::kYes ? "played on" : "ended");
    const std::filesystem::path demo = Path("cut.demo");
    const pid_t child = fork();
    if (child == 0) {
      // A file size limit stands in for the full disk: a few frames fit.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{700, 700};
      setrlimit(RLIMIT_FSIZE, &limit);
      auto writer = DemoWriter::Open(demo);
      if (!writer) _exit(10);
      Recording session(std::move(*writer));
      session.machine.keys.Hold(vk::kUp);
      session.machine.boxes.Answer(c.answer);
      session.machine.boxes.Answer(mb::kNo);
      session.machine.pump.Post([&] { session.ClickStart(); });
      session.PlayOn();
      const auto& shown = session.machine.boxes.Shown();
      if (session.recorder.Failure().find("File too large") == std::string::npos) _exit(11);
      if (shown.empty() || shown[0].text.find("The game cannot record this session any more") != 0) _exit(12);
      const bool reached_the_exit = shown.size() > 1 && shown[1].title == "Level Complete";
      _exit(reached_the_exit == c.played_to_the_exit ? 0 : 13);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "10: no demo; 11: no failure; 12: no question; 13: the answer was not followed";
    const ReplayResult replay = Replay(demo);
    EXPECT_EQ(replay.status, 1);
    EXPECT_GT(replay.frames, 5);
    EXPECT_NE(replay.error.find("the demo ends before that: it was cut short"), std::string::npos) << replay.error;
  }
}

// The deepest the game nests, and the refused game past it: the demo has
// as many pump calls open at once as a demo may, and replays.
TEST_F(DemoReplay, TheDeepestGamesInsideGamesReplay) {
  {
    auto writer = DemoWriter::Open(Path("deep.demo"));
    ASSERT_TRUE(writer) << writer.error();
    Recording session(std::move(*writer));
    ScriptedPlatform& machine = session.machine;
    int tries = 0;
    std::function<void()> nest = [&] {
      machine.window.PressKey(vk::kS);
      if (++tries <= kMaxNestedGames) {
        machine.pump.Post(nest);
      } else {
        machine.pump.Post([&] { machine.window.PressKey(vk::kEscape); });
      }
      session.ClickStart();
    };
    machine.pump.Post(nest);
    session.PlayOn();
    ASSERT_GE(machine.boxes.Shown().size(), 1u);
    EXPECT_EQ(machine.boxes.Shown()[0].text.rfind(text::kTooDeepBefore, 0), 0u) << machine.boxes.Shown()[0].text;
  }
  const ReplayResult result = Replay(Path("deep.demo"));
  EXPECT_EQ(result.status, 0) << result.error;
  EXPECT_EQ(result.box_titles.size(), 3u);  // too deep, then Esc's two
}

// The bytes a recording writes are the format: demos made before a change
// to how sessions are recorded must read the same after it, and the demos
// of tomorrow must replay on today's game. A session that writes every
// kind of record, with its waits fixed, is written exactly as this
// committed demo.
TEST_F(DemoReplay, ASessionIsRecordedToTheSameBytesAsEver) {
  const std::filesystem::path demo = Path("every-record.demo");
  {
    ScriptedPlatform machine;
    test::InstallGameData(machine.files, "/game");
    // A display with the classic mode: listed, switched to, and back at the end.
    machine.modes.modes = {DisplayMode{800, 600, 32, 60}, DisplayMode{640, 480, 16, 60}};
    auto writer = DemoWriter::Open(demo);
    ASSERT_TRUE(writer) << writer.error();
    DemoRecorder recorder(machine.services, std::move(*writer), RecordOptions{250});
    GForm form(recorder.Services(), test::StandInPictures());
    recorder.Attach(form);
    ToOptionsWithANestedGameAhead(machine, form);
    // Both exits answered Yes; back on the options screen, the desktop
    // closes the window.
    int questions = 0;
    machine.boxes.OnShow([&](const ShownMessage& shown) {
      if (shown.title == text::kQuestionTitle && ++questions == 2)
        machine.pump.Post([&] { machine.window.RequestClose(); });
    });
    machine.keys.Hold(vk::kUp);
    machine.boxes.Answer(mb::kYes);
    machine.boxes.Answer(mb::kYes);
    machine.pump.Post([&] {
      machine.window.ClickAt(2, 2);  // on no control
      machine.window.PressKey(vk::kTab, true);
      Click(machine, form, form.LevelO[2]);
      Click(machine, form, form.LevelO[1]);
      Click(machine, form, form.cmdStart);
    });
    while (!form.Ending()) recorder.Services().pump.WaitEvents();
    recorder.Finish();
  }
  const std::string written = ReadAll(demo);
  const std::string committed = ReadAll(std::filesystem::path(MAZECASTER_TESTS_DIR) / "ui" / "every-record.demo");
  ASSERT_FALSE(committed.empty());
  EXPECT_EQ(written, committed);
  const ReplayResult replay = Replay(demo);
  EXPECT_EQ(replay.status, 0) << replay.error;
}

TEST_F(DemoReplay, AFileThatIsNotADemoIsRefusedBeforeTheGameStarts) {
  WriteAll(Path("not.demo"), "");
  const ReplayResult empty = Replay(Path("not.demo"));
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.error.find("the file is empty"), std::string::npos) << empty.error;
  const ReplayResult missing = Replay(Path("missing.demo"));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.error.find("No such file"), std::string::npos) << missing.error;
  EXPECT_EQ(missing.frames, 0);
}

}  // namespace
}  // namespace mc::demo
