// The level rules on hand-made fixture levels: one good level, and a table
// of broken ones, each breaking one rule at a known cell.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/level.h"
#include "platform/sdl/sdl_picture_files.h"
#include "tests/support/temp_dir.h"
#include "tools/levelrules/level_rules.h"
#include "tools/levelrules/walker.h"

namespace mc::levels {
namespace {

// One character a cell: 1-7 walls, . floor, S start, E exit, ? a colour
// outside the legend.
Picture Draw(const std::vector<std::string>& rows) {
  // Width comes from the first row and height from the row count; characters outside the key fall
  // back to floor, and '?' becomes (1, 0, 0), a colour outside the legend.
  const int w = static_cast<int>(rows[0].size());
  Picture p(w, static_cast<int>(rows.size()));
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < w; ++x) {
      const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      ColorRef ref = legend::kOpen;
      // Characters '1' to '7' select wall colours 0 to 6.
      if (c >= '1' && c <= '7') ref = legend::kWalls[c - '1'];
      if (c == 'S') ref = legend::kStart;
      if (c == 'E') ref = legend::kExit;
      p.At(x, y) = c == '?' ? MakePixel(1, 0, 0) : FromColorRef(ref);
    }
  return p;
}

// A 7 by 7 level bordered by all seven wall colours, with the start at (3, 5) and the exit at (3,
// 3) inside a ring of 6s open only through (3, 4).
const std::vector<std::string> kGood = {
    "1122334",
    "1.....4",
    "5.666.4",
    "5.6E6.4",
    "5.6.6.7",
    "5..S..7",
    "5577777",
};

// Takes the rows by value, so kGood is never altered; the change lands at column x of row y.
std::vector<std::string> With(std::vector<std::string> rows, int x, int y, char c) {
  rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = c;
  return rows;
}

// A square level `side` cells wide with a straight corridor two cells wide
// and `run` cells long along row 1 and 2, every wall colour used.
Picture Corridor(int side, int run) {
  // All wall '1', with rows 1 and 2 opened from x 1 to run, start at (1, 2) and exit at (run, 1);
  // the bottom row's first seven cells use every wall colour. Corridor(60, 55) opens x 1 to 55.
  std::vector<std::string> rows(static_cast<std::size_t>(side), std::string(static_cast<std::size_t>(side), '1'));
  for (int x = 1; x <= run; ++x) rows[1][static_cast<std::size_t>(x)] = rows[2][static_cast<std::size_t>(x)] = '.';
  rows[2][1] = 'S';
  rows[1][static_cast<std::size_t>(run)] = 'E';
  for (int k = 0; k < 7; ++k) rows[static_cast<std::size_t>(side - 1)][static_cast<std::size_t>(k)] = static_cast<char>('1' + k);
  return Draw(rows);
}

TEST(LevelRules, AGoodLevelKeepsEveryRule) {
  const LevelReport report = CheckLevel(Draw(kGood));
  EXPECT_TRUE(report.Ok()) << ::testing::PrintToString(Describe(report));
  EXPECT_EQ(report.findings.size(), 0u);
  EXPECT_EQ(report.start_x, 3);
  EXPECT_EQ(report.start_y, 5);
  EXPECT_EQ(report.exits, 1);
  EXPECT_EQ(report.route_cells, 2);
}

// make is a function, so each broken picture is built only when its case runs.
struct Broken {
  const char* name;
  std::function<Picture()> make;
  Rule rule;
  int x, y;  // the cell reported, or -1
};

// Gives gtest the case name when it prints a Broken value.
void PrintTo(const Broken& b, std::ostream* os) { *os << b.name; }

class BrokenLevel : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenLevel, IsReportedAtItsCell) {
  const Broken& b = GetParam();
  const LevelReport report = CheckLevel(b.make());
  EXPECT_FALSE(report.Ok());
  bool found = false;
  for (const Finding& f : report.findings)
    if (f.rule == b.rule && f.severity == Severity::kError && f.x == b.x && f.y == b.y) found = true;
  EXPECT_TRUE(found) << "expected a " << RuleName(b.rule) << " error at (" << b.x << ", " << b.y << "), got "
                     << ::testing::PrintToString(Describe(report));
  // Only the rule broken is reported.
  for (const Finding& f : report.findings) {
    // Advice may appear alongside, but no error from another rule.
    if (f.severity == Severity::kError) {
      EXPECT_EQ(f.rule, b.rule) << f.text;
    }
  }
}

// UnreachableExit closes the ring at (3, 4) and is reported at the start (3, 5); StartOnTheEdge
// and ExitOnTheEdge move the start or exit into the border; TooWide is 256 cells; ShorterThanWide
// is 7 wide and 6 tall.
const Broken kBroken[] = {
    {"NoStart", [] { return Draw(With(kGood, 3, 5, '.')); }, Rule::kStart, -1, -1},
    {"TwoStarts", [] { return Draw(With(kGood, 1, 1, 'S')); }, Rule::kStart, 1, 1},
    {"NoExit", [] { return Draw(With(kGood, 3, 3, '6')); }, Rule::kExit, -1, -1},
    {"UnreachableExit", [] { return Draw(With(kGood, 3, 4, '6')); }, Rule::kUnreachable, 3, 5},
    {"OpenEdge", [] { return Draw(With(kGood, 0, 3, '.')); }, Rule::kBorder, 0, 3},
    {"StartOnTheEdge", [] { return Draw(With(With(kGood, 3, 5, '.'), 3, 6, 'S')); }, Rule::kBorder, 3, 6},
    {"ExitOnTheEdge", [] { return Draw(With(With(kGood, 3, 3, '6'), 6, 3, 'E')); }, Rule::kBorder, 6, 3},
    {"ColourOutsideTheLegend", [] { return Draw(With(kGood, 1, 1, '?')); }, Rule::kColour, 1, 1},
    {"SightLineOver50Cells", [] { return Corridor(60, 55); }, Rule::kSightLine, 1, 1},
    {"TooWide", [] { return Picture(256, 256, FromColorRef(legend::kWalls[0])); }, Rule::kWidth, -1, -1},
    {"ShorterThanWide",
     [] {
       auto rows = kGood;
       // Drops the bottom border row.
       rows.pop_back();
       return Draw(rows);
     },
     Rule::kHeight, -1, -1},
};

// Each case's test name is its name field, so names must be distinct and usable as test names.
INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenLevel, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<Broken>& param) { return std::string(param.param.name); });

TEST(LevelRules, SightLinesUpTo50CellsPass) {
  const LevelReport report = CheckLevel(Corridor(60, 45));
  EXPECT_TRUE(report.Ok()) << ::testing::PrintToString(Describe(report));
  // A 45-cell corridor gives a longest sight line between 44 and 50 cells, inside the 50-cell
  // limit.
  EXPECT_GT(report.longest_sight, 44.0);
  EXPECT_LT(report.longest_sight, 50.0);
}

TEST(LevelRules, ManyBreachesAreSummedUp) {
  // A picture of open floor: every border cell breaks a rule, and the list
  // stays readable.
  const LevelReport report = CheckLevel(Picture(40, 40, 0));
  // A 40 by 40 picture has 156 border cells, yet at most 13 border findings are listed, with a
  // "more cells" summary for the rest.
  EXPECT_LE(report.Count(Rule::kBorder), 13);
  bool summed = false;
  for (const Finding& f : report.findings) summed |= f.text.find("more cells") != std::string::npos;
  EXPECT_TRUE(summed);
}

TEST(LevelRules, ATallerPictureIsOnlyAdvice) {
  auto rows = kGood;
  rows.push_back("1111111");
  const LevelReport report = CheckLevel(Draw(rows));
  EXPECT_TRUE(report.Ok());
  // One extra row below the square leaves the level Ok with a single height finding.
  EXPECT_EQ(report.Count(Rule::kHeight), 1);
}

TEST(LevelRules, AMissingWallColourIsOnlyAdvice) {
  // Turning every '2' into '1' leaves one wall colour unused, which counts as advice: Ok holds,
  // Strict fails, and Describe prefixes the line with "advice: ".
  auto rows = kGood;
  for (auto& r : rows)
    for (char& c : r)
      if (c == '2') c = '1';
  const LevelReport report = CheckLevel(Draw(rows));
  EXPECT_TRUE(report.Ok()) << ::testing::PrintToString(Describe(report));
  EXPECT_FALSE(report.Strict());
  EXPECT_EQ(report.Count(Rule::kWallColours), 1);
  EXPECT_EQ(report.Advice(), 1);
  EXPECT_EQ(Describe(report)[0].rfind("advice: ", 0), 0u) << Describe(report)[0];
}

TEST(LevelRules, ClosedOffFloorIsOnlyAdvice) {
  // The left-hand column of floor, (1, 1) to (1, 5), walled off.
  const LevelReport closed = CheckLevel(Draw(With(With(kGood, 2, 1, '1'), 2, 5, '5')));
  EXPECT_TRUE(closed.Ok()) << ::testing::PrintToString(Describe(closed));
  ASSERT_EQ(closed.Count(Rule::kClosedOff), 1);
  EXPECT_NE(closed.findings[0].text.find("5 open cells"), std::string::npos) << closed.findings[0].text;
}

TEST(Walker, WalksAGoodLevelWithCollisionOn) {
  const WalkResult walk = WalkToExit(Draw(kGood));
  EXPECT_TRUE(walk.reached_exit) << walk.failure;
  EXPECT_EQ(walk.blocked_steps, 0);
}

TEST(Walker, ReportsALevelWithNoWay) {
  // The same closed ring as UnreachableExit, so the walker has no path.
  const WalkResult walk = WalkToExit(Draw(With(kGood, 3, 4, '6')));
  EXPECT_FALSE(walk.reached_exit);
  EXPECT_FALSE(walk.failure.empty());
}

// levelcheck as a level maker runs it: output per file with cells, and the
// exit status. `streams` says which of its outputs are read.
std::pair<int, std::string> RunLevelcheck(const std::string& args, const std::string& streams = "2>&1") {
  std::string output;
  // The shell runs the command, so streams can redirect it; the default merges stderr into the
  // pipe.
  FILE* pipe = popen((std::string(LEVELCHECK_PATH) + " " + args + " " + streams).c_str(), "r");
  if (!pipe) return {-1, ""};
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  // Exit status is read only after a normal exit; a signal or failed pclose gives -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(Levelcheck, ExitsZeroWhenEveryFileKeepsTheRules) {
  test::TempDir dir;
  SdlPictureFiles files;
  ASSERT_TRUE(files.SavePicture(dir.File("good.bmp"), Draw(kGood)));
  const auto [status, output] = RunLevelcheck(dir.File("good.bmp"));
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("good.bmp: ok"), std::string::npos) << output;
}

TEST(Levelcheck, ReportsEachBreachWithItsCellAndExitsNonZero) {
  test::TempDir dir;
  SdlPictureFiles files;
  ASSERT_TRUE(files.SavePicture(dir.File("good.bmp"), Draw(kGood)));
  ASSERT_TRUE(files.SavePicture(dir.File("edge.bmp"), Draw(With(kGood, 0, 3, '.'))));
  const auto [status, output] = RunLevelcheck(dir.File("good.bmp") + " " + dir.File("edge.bmp"));
  // One failing file makes the status 1 even though another passed.
  EXPECT_EQ(status, 1) << output;
  EXPECT_NE(output.find("edge.bmp: error: border: (0, 3):"), std::string::npos) << output;
  EXPECT_NE(output.find("edge.bmp: FAILED"), std::string::npos) << output;
  EXPECT_NE(output.find("good.bmp: ok"), std::string::npos) << output;
}

TEST(Levelcheck, AMissingFileIsAFailure) {
  const auto [status, output] = RunLevelcheck("/nonexistent/level.bmp");
  EXPECT_EQ(status, 1) << output;
  EXPECT_NE(output.find("does not exist"), std::string::npos) << output;
}

TEST(Levelcheck, NoFilesIsAUsageError) {
  EXPECT_EQ(RunLevelcheck("").first, 2);
}

// Options anywhere among the files, a value as one argument or two; help on
// stdout; every mistake named on stderr with status 2. GOOD is a level that
// keeps every rule.
TEST(Levelcheck, CommandLine) {
  test::TempDir dir;
  ASSERT_TRUE(SdlPictureFiles().SavePicture(dir.File("good.bmp"), Draw(kGood)));
  struct Case {
    std::string args;
    std::string streams;
    int status;
    std::string says;
  };
  // "2>&1 >/dev/null" points stderr at the pipe before discarding stdout, so only stderr is read;
  // "2>/dev/null" reads stdout alone.
  const Case cases[] = {
      {"--help", "2>/dev/null", 0, "usage: levelcheck [--walk] [--strict] FILE..."},
      {"-h", "2>/dev/null", 0, "usage: levelcheck"},
      {"GOOD --help", "2>/dev/null", 0, "usage: levelcheck"},
      {"--walk GOOD", "2>&1", 0, "good.bmp: walked to the exit"},
      {"GOOD --walk", "2>&1", 0, "good.bmp: walked to the exit"},
      {"-- GOOD", "2>&1", 0, "good.bmp: ok"},
      {"GOOD --bogus", "2>&1 >/dev/null", 2, "levelcheck: unknown or ambiguous option --bogus"},
      {"-x GOOD", "2>&1 >/dev/null", 2, "levelcheck: unknown option -x"},
      {"--walk=yes GOOD", "2>&1 >/dev/null", 2, "levelcheck: --walk takes no value"},
      {"--walk", "2>&1 >/dev/null", 2, "usage: levelcheck"},
  };
  for (const Case& c : cases) {
    std::string args = c.args;
    // Only the first GOOD is replaced with the saved fixture's path.
    if (const std::size_t at = args.find("GOOD"); at != std::string::npos) args.replace(at, 4, dir.File("good.bmp"));
    const auto [status, output] = RunLevelcheck(args, c.streams);
    EXPECT_EQ(status, c.status) << c.args << "\n" << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << c.args << "\n" << output;
  }
}

}  // namespace
}  // namespace mc::levels
