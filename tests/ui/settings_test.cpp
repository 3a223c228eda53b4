// The player's settings file: what it says round trips through the game,
// every line it cannot use is named once with its number and skipped, and
// the command line wins over it for its run.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <optional>

#include <string>
#include <vector>

#include "platform/kept_text.h"
#include "platform/frame_pacer.h"
#include "ui/command_line.h"
#include "ui/setting_table.h"
#include "ui/settings.h"

namespace mc {
namespace {

// One complaint handed to the parser's callback: the line it names and the message text. Values
// taken one by one with SettingsReading::Take carry whatever line number the caller passed, which
// is 0 in these tests.
struct Warning {
  int line;
  std::string text;
};

// Runs ParseSettings and collects each (line, message) pair in the order the parser reports it.
// The parsed settings are copied out only when a destination is given, so callers that only care
// whether text reads cleanly can pass nothing.
std::vector<Warning> WarningsOf(const std::string& text, Settings* settings = nullptr) {
  std::vector<Warning> warnings;
  const Settings read =
      ParseSettings(text, [&](int line, const std::string& what) { warnings.push_back({line, what}); });
  if (settings) *settings = read;
  return warnings;
}

// Writes every kind of setting, reads the text back without a warning, and writes it again to the
// same text. Volume is held in steps of ten percent, so 3 here stands for 30.
TEST(SettingsFile, EverySettingRoundTrips) {
  Settings s;
  s.fullscreen = false;
  s.window_size = WindowSize{1000, 750};
  s.integer_scale = true;
  s.smooth = false;
  s.volume = 3;
  s.mute = true;
  s.mouse_turning = true;
  s.wall_sliding = false;
  s.keys = {{"walk", "Up, W"}, {"volume-up", "=, Keypad +, F12"}};
  Settings back;
  // The written text is streamed on failure so a broken round trip shows what was produced.
  EXPECT_TRUE(WarningsOf(SettingsText(s), &back).empty()) << SettingsText(s);
  EXPECT_EQ(SettingsText(back), SettingsText(s));
  EXPECT_EQ(back.window_size, s.window_size);
  EXPECT_EQ(back.volume, 3);
  EXPECT_EQ(back.keys, s.keys);
  // Nothing changed, nothing written but the heading.
  EXPECT_EQ(SettingsText(Settings{}).find('='), std::string::npos);
}

// Exercises the forms a hand-edited file may take: ';' and '#' comments, blank lines, padding, a
// CRLF ending, a trailing comment after a value, ':' in place of '=', and the words no and on for
// flags.
TEST(SettingsFile, ReadsWhatAPlayerMightWrite) {
  Settings s;
  const auto warnings = WarningsOf(
      "; a comment\n# another\n\n  fullscreen=no  \r\nvolume = 40 ; quieter\nmute: on\n[keys]\nwalk = up, w\n", &s);
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(s.fullscreen, false);
  // 40 percent is stored as 4 steps.
  EXPECT_EQ(s.volume, 4);
  EXPECT_EQ(s.mute, true);
  // Keys written in lower case come back in the game's own spelling.
  EXPECT_EQ(BindingsOf(s).KeysText(Action::kWalk), "Up, W");
}

TEST(SettingsFile, EachBrokenLineIsNamedOnceAndSkipped) {
  struct Case {
    const char* line;
    const char* says;
  };
  // Each entry is one or more lines plus a fragment of the single warning it must raise. A
  // multi-line entry opens [keys] itself so its later lines are read as bindings.
  const Case cases[] = {
      {"fullscreen", "key = value"},
      {"[keys", "key = value"},
      {"colour = blue", "no setting called 'colour'"},
      {"fullscreen = maybe", "true or false"},
      {"volume = 55", "percentage in tens"},
      {"volume = 110", "percentage in tens"},
      {"volume = -10", "percentage in tens"},
      {"window-size = 320x200", "at least 640x480"},
      {"window-size = big", "WIDTHxHEIGHT"},
      {"no-sound = true", "no setting called"},  // an option, but not one the file holds
      {"[keys]\njump = Space", "no action called 'jump'"},
      {"[keys]\nwalk = Hyperspace", "no key called 'Hyperspace'"},
      {"[keys]\nwalk = S", "the game needs it"},
      {"[keys]\nmap = Escape", "the game needs it"},
      {"[keys]\nscreenshot = Y", "answers Yes"},
      {"[keys]\nback = Return", "answers the boxes"},
      {"[keys]\nwalk = Tab", "options screen"},
      {"[keys]\nwalk = W\nback = W", "walk's already"},
      {"[keys]\nwalk =", "at least one key"},
      {"volume = 50\nvolume = 50 = 60", "percentage in tens"},
      {"[keys]\nmute = M", "map would have no key left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The broken line between two good ones: both of those still count.
    const std::string text = std::string("mute = true\n") + c.line + "\n[keys]\nmap = F3\n";
    Settings s;
    const auto warnings = WarningsOf(text, &s);
    ASSERT_EQ(warnings.size(), 1u);
    // The case starts on the second line of the text. Each newline inside it pushes the broken
    // line one further: "[keys]\nwalk = W\nback = W" is reported at 2 + 2 = 4, the repeated key.
    int broken_line = 2;
    for (const char* p = c.line; *p; ++p) broken_line += *p == '\n';
    EXPECT_EQ(warnings[0].line, broken_line);
    // Only a fragment of the message is required, so its wording around the fragment may change
    // freely.
    EXPECT_NE(warnings[0].text.find(c.says), std::string::npos) << warnings[0].text;
    EXPECT_EQ(s.mute, true);
    // The trailing [keys] heading reopens the section even when the case already opened it. map
    // must end on F3 even after cases that try to take its key.
    EXPECT_EQ(BindingsOf(s).KeysText(Action::kMap), "F3");
  }
}

// A line inside an unknown section is warned about one by one, each with its own number. A known
// section heading after it restores normal reading.
TEST(SettingsFile, AnUnknownSectionsLinesAreEachNamed) {
  Settings s;
  const auto warnings = WarningsOf("[sound]\nvolume = 50\nmute = true\n[keys]\nwalk = W\n", &s);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].line, 2);
  EXPECT_EQ(warnings[1].line, 3);
  EXPECT_NE(warnings[0].text.find("no section [sound]"), std::string::npos);
  // volume is optional and stays unset, because the value under [sound] was not taken.
  EXPECT_FALSE(s.volume);
  EXPECT_EQ(s.keys.size(), 1u);
}

TEST(SettingsFile, ALineTooLongIsBrokenWithoutBreakingTheNext) {
  Settings s;
  // A 500-space run makes one overlong line. Exactly one warning is allowed for it, and the
  // following line must still be read as usual.
  const auto warnings = WarningsOf("walk" + std::string(500, ' ') + "= x\nmute = true\n", &s);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].line, 1);
  EXPECT_EQ(s.mute, true);
}

// The values as the browser hands them over, one by one with no lines:
// the same checks as the file's lines, each broken one told once.
TEST(SettingValues, EachValueIsCheckedAsAFileLineIs) {
  struct Case {
    // A value as the browser keeps it: section (empty for the top level), name and text.
    KeptValue value;
    const char* says;  // nullptr: taken
  };
  const Case cases[] = {
      {{"", "volume", "70"}, nullptr},
      {{"", "mute", "true"}, nullptr},
      {{"", "smooth", "false"}, nullptr},
      {{"", "mouse-turning", "1"}, nullptr},
      {{"", "wall-sliding", "off"}, nullptr},
      {{"keys", "walk", "Up, W"}, nullptr},
      {{"", "volume", "70.5"}, "percentage in tens"},
      {{"", "volume", "-10"}, "percentage in tens"},
      {{"", "volume", ""}, "percentage in tens"},
      {{"", "mute", "maybe"}, "true or false"},
      {{"", "colour", "blue"}, "no setting called 'colour'"},
      {{"sound", "volume", "50"}, "no section [sound]"},
      {{"keys", "jump", "Space"}, "no action called 'jump'"},
      {{"keys", "walk", "S"}, "the game needs it"},
      {{"keys", "map", "Hyperspace"}, "no key called"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.section + "." + c.value.name + " = " + c.value.value);
    std::vector<Warning> warnings;
    const SettingsWarning warn = [&](int line, const std::string& what) { warnings.push_back({line, what}); };
    SettingsReading reading(warn);
    // A good value is taken first, so the check below proves a later refused value leaves earlier
    // ones intact.
    reading.Take(0, "", "integer-scale", "true");
    reading.Take(0, c.value.section, c.value.name, c.value.value);
    EXPECT_EQ(reading.Result().integer_scale, true);  // a broken value spoils nothing before it
    if (!c.says) {
      // No warning is expected for accepted values; the message streamed is the first complaint if
      // one appears.
      EXPECT_TRUE(warnings.empty()) << warnings.front().text;
      // What was taken is listed back as it came (a flag in the game's words).
      const auto values = SettingValues(reading.Result());
      const bool listed = std::any_of(values.begin(), values.end(), [&](const KeptValue& v) {
        return v.section == c.value.section && v.name == c.value.name;
      });
      EXPECT_TRUE(listed);
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u);
    // The warning carries the line number passed to Take, here 0.
    EXPECT_EQ(warnings[0].line, 0);
    EXPECT_NE(warnings[0].text.find(c.says), std::string::npos) << warnings[0].text;
  }
}

TEST(SettingValues, ListsWhatThePlayerChangedInTheFilesOrder) {
  Settings s;
  // The fields are set in a different order from the expected list, so the order comes from
  // SettingValues and not from assignment.
  s.volume = 7;
  s.mute = false;
  s.fullscreen = true;
  s.keys = {{"walk", "Up, W"}, {"map", "F3"}};
  const std::vector<KeptValue> expected = {
      {"", "fullscreen", "true"}, {"", "volume", "70"}, {"", "mute", "false"},
      {"keys", "walk", "Up, W"},  {"keys", "map", "F3"},
  };
  EXPECT_EQ(SettingValues(s), expected);
  // Settings with nothing set list nothing.
  EXPECT_TRUE(SettingValues(Settings{}).empty());
  // Taken back one by one, they are the same settings.
  const SettingsWarning none = [](int, const std::string& what) { ADD_FAILURE() << what; };
  SettingsReading reading(none);
  for (const KeptValue& v : expected) reading.Take(0, v.section, v.name, v.value);
  EXPECT_EQ(SettingValues(reading.Result()), expected);
}

TEST(SettingValues, AFormsReasonsAreToldWithTheirFields) {
  struct Case {
    const char* what;
    std::vector<KeptValue> form;
    // The text before ": " must open the problem exactly. The remainder only has to appear
    // somewhere after it.
    std::vector<std::string> refused;  // "section.name: part of why", in order
    // Bindings equal to an action's default are not kept. The first case expects nothing kept even
    // for "=,  keypad +", written with extra space and lower case.
    std::vector<std::pair<std::string, std::string>> keys;  // the bindings kept
  };
  const Case cases[] = {
      {"every action on its defaults keeps none",
       {{"keys", "walk", "Up"}, {"keys", "options", "S"}, {"keys", "volume-up", "=,  keypad +"}},
       {},
       {}},
      {"a changed action is kept as written",
       {{"keys", "walk", "Up, W"}, {"keys", "back", "Down"}},
       {},
       {{"walk", "Up, W"}}},
      {"a key given twice is refused where it comes again",
       {{"keys", "walk", "W"}, {"keys", "back", "Down, W"}},
       {"keys.back: W is walk's already"},
       {{"walk", "W"}}},
      {"a key the game needs, an unknown key, an empty field",
       {{"keys", "walk", "Space"}, {"keys", "map", "Hyperspace"}, {"keys", "quit", ""}},
       {"keys.walk: the game needs it", "keys.map: no key called 'Hyperspace'", "keys.quit: needs at least one key"},
       {}},
      {"a value out of range is told with its name",
       {{"", "volume", "75"}, {"", "wall-sliding", "true"}},
       {"volume: percentage in tens"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // CheckFormValues returns problems in form order alongside the settings built from the values
    // that passed.
    const CheckedSettings checked = CheckFormValues(c.form);
    ASSERT_EQ(checked.problems.size(), c.refused.size());
    for (std::size_t i = 0; i < c.refused.size(); ++i) {
      const SettingProblem& p = checked.problems[i];
      // A top-level setting has no section prefix, so volume is told as "volume: ...".
      const std::string told = (p.section.empty() ? "" : p.section + ".") + p.name + ": " + p.why;
      // For "keys.back: W is walk's already" the field is "keys.back: ". find(':') + 2 takes in
      // the colon and the space after it.
      const std::string field = c.refused[i].substr(0, c.refused[i].find(':') + 2);
      EXPECT_EQ(told.substr(0, field.size()), field) << told;
      EXPECT_NE(told.find(c.refused[i].substr(field.size())), std::string::npos) << told;
    }
    EXPECT_EQ(checked.settings.keys, c.keys);
  }
  // The values that pass are kept whatever else is refused.
  const CheckedSettings mixed = CheckFormValues({{"", "volume", "75"}, {"", "wall-sliding", "true"}});
  EXPECT_EQ(mixed.settings.wall_sliding, true);
  // volume is an optional that stays empty when its value is refused.
  EXPECT_FALSE(mixed.settings.volume);
}

TEST(SettingsFile, TheCommandLineWinsForItsRun) {
  // The file asks for a 900x700 window with integer scaling, volume 5 and wall sliding. Each case
  // shows which of these a command line overrides.
  Settings file;
  file.fullscreen = false;
  file.window_size = WindowSize{900, 700};
  file.integer_scale = true;
  file.volume = 5;
  file.wall_sliding = true;
  struct Case {
    std::vector<const char*> args;
    bool window;
    bool has_size;
    bool integer_scale;
  };
  const Case cases[] = {
      {{}, true, true, true},
      {{"--fullscreen"}, false, true, true},
      {{"--scale=2"}, true, false, true},
      {{"--integer-scale"}, true, true, true},
  };
  for (const Case& c : cases) {
    // argv[0] is the program name. The const_casts only satisfy ParseCommandLine's char**
    // signature.
    std::vector<char*> argv{const_cast<char*>("mazecaster")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    const auto line = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), FrontEnd::kDesktop);
    ASSERT_TRUE(line);
    const StartOptions run = Combine(file, *line);
    EXPECT_EQ(!run.fullscreen, c.window);
    EXPECT_EQ(run.window_size.has_value(), c.has_size);
    EXPECT_EQ(run.integer_scale, c.integer_scale);
    // The file's volume, wall sliding and the defaults for mouse turning and smooth motion pass
    // through every case untouched.
    EXPECT_EQ(run.volume, 5);
    EXPECT_TRUE(run.choices.wall_sliding);
    EXPECT_FALSE(run.choices.mouse_turning);
    EXPECT_TRUE(run.smooth);
  }
}

TEST(SettingsFile, SmoothMotionIsOffWhenTheFileOrTheRunSaysSo) {
  struct Case {
    std::optional<bool> in_file;
    bool no_smooth_given;
    bool smooth;
  };
  // Smooth motion stays on only if the file does not turn it off and --no-smooth is absent. An
  // unset file value counts as on.
  const Case cases[] = {
      {std::nullopt, false, true}, {true, false, true}, {false, false, false}, {true, true, false},
      {std::nullopt, true, false},
  };
  for (const Case& c : cases) {
    Settings file;
    file.smooth = c.in_file;
    std::vector<char*> argv{const_cast<char*>("mazecaster")};
    if (c.no_smooth_given) argv.push_back(const_cast<char*>("--no-smooth"));
    const auto line = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), FrontEnd::kDesktop);
    ASSERT_TRUE(line);
    // An unset file value prints as 1 in the failure message.
    EXPECT_EQ(Combine(file, *line).smooth, c.smooth) << c.in_file.value_or(true) << c.no_smooth_given;
  }
}

TEST(SettingsFile, APlayersChoiceIsWrittenAndTheRunsCommandLineIsNot) {
  MemoryKeptText kept;
  // "map = Tab" is refused, since Tab belongs to the options screen. The bindings on either side
  // of it still count.
  kept.Texts()[Kept::kSettings] = "volume = 70\n[keys]\nmap = Tab\nwalk = Up, W\n";
  testing::internal::CaptureStderr();
  // The keeper reads and checks the kept text on construction, reporting problems to stderr as
  // "settings:LINE:".
  SettingsKeeper keeper(kept);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("settings:3:"), std::string::npos) << said;  // the refused binding, once
  EXPECT_EQ(keeper.Bindings().KeysText(Action::kWalk), "Up, W");
  PlayerChoice choice;
  choice.fullscreen = false;
  // Each choice carries only the fields the player changed; the choice is reset before the second
  // one.
  keeper.Chose(choice);
  choice = {};
  choice.window_size = WindowSize{800, 600};
  keeper.Chose(choice);
  // The player's lines stay, the refused one too, for them to mend.
  EXPECT_EQ(kept.Texts()[Kept::kSettings],
            "volume = 70\nfullscreen = false\nwindow-size = 800x600\n[keys]\nmap = Tab\nwalk = Up, W\n");
  // Each Chose call writes once.
  EXPECT_EQ(kept.Writes(), 2);
}

// Only what the player changed in this run is written, over the file as it
// stands: a hand edit made while the game ran stays, and so does what
// another copy of the game chose meanwhile.
TEST(SettingsFile, AWriteChangesOnlyWhatThisRunChose) {
  MemoryKeptText kept;
  kept.Texts()[Kept::kSettings] = "volume = 70\nwindow-size = 1024x768\n";
  // Both keepers read the same text before the hand edit below.
  SettingsKeeper a(kept), b(kept);
  kept.Texts()[Kept::kSettings] = "# quieter\nvolume = 30\nwindow-size = 1024x768\n";  // by hand
  PlayerChoice choice;
  choice.window_size = WindowSize{800, 600};
  a.Chose(choice);
  choice = {};
  choice.fullscreen = true;
  b.Chose(choice);
  // Each write starts from the text as it now stands: the comment and volume 30 from the hand edit
  // survive. a's window size survives b's write, and b adds only fullscreen, at the end since
  // there is no section.
  EXPECT_EQ(kept.Texts()[Kept::kSettings], "# quieter\nvolume = 30\nwindow-size = 800x600\nfullscreen = true\n");
}

// The game writes its values over the file as it stands: each in its own
// line's place, every other line of the player's kept as it is.
TEST(SettingsFile, ARewriteKeepsThePlayersLines) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  };
  // The settings written into every case: two top-level values and one binding.
  Settings s;
  s.volume = 5;
  s.fullscreen = false;
  s.keys = {{"walk", "W"}};
  const Case cases[] = {
      {"no file: the game's own heading", "", SettingsText(s)},
      {"comments, blanks and a changed value",
       "# my settings\n\nvolume=80   \n; the keys\n[keys]\nwalk = W\n",
       "# my settings\n\nvolume = 50\nfullscreen = false\n; the keys\n[keys]\nwalk = W\n"},
      {"an unchanged line keeps its spacing, an unknown line stays",
       "fullscreen=false\ncolour = red\nvolume =   50\n",
       "fullscreen=false\ncolour = red\nvolume =   50\n\n[keys]\nwalk = W\n"},
      {"a value new to the file goes before the first section, past its blank lines",
       "volume = 50\n\n\n[keys]\n# walk\nwalk = W\nturn = Q\n",
       "volume = 50\nfullscreen = false\n\n\n[keys]\n# walk\nwalk = W\nturn = Q\n"},
      {"the game's heading stays on top of a file of bindings alone",
       "# heading\n\n; bindings\n[keys]\nwalk = W\n",
       "# heading\nfullscreen = false\nvolume = 50\n\n; bindings\n[keys]\nwalk = W\n"},
      {"a binding joins the end of its section",
       "volume = 50\nfullscreen = false\n[keys]\nmap = F3\n[other]\nx = 1\n",
       "volume = 50\nfullscreen = false\n[keys]\nmap = F3\nwalk = W\n[other]\nx = 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two-argument form merges the settings into an existing text. Changed values are
    // rewritten in place, absent ones are inserted, and other lines are kept byte for byte.
    const std::string text = SettingsText(s, c.before);
    EXPECT_EQ(text, c.after);
    Settings back;
    // Whatever the layout, reading the merged text gives back the values written.
    WarningsOf(text, &back);
    EXPECT_EQ(back.volume, s.volume);
    EXPECT_EQ(back.fullscreen, s.fullscreen);
  }
}


// Builds an argv with the program name first. The pointers refer to the given strings, which must
// outlive the vector; string literals do.
std::vector<char*> Argv(const std::vector<const char*>& args) {
  std::vector<char*> argv{const_cast<char*>("mazecaster")};
  for (const char* a : args) argv.push_back(const_cast<char*>(a));
  return argv;
}

// Each setting the file holds is written back as it was read, at both
// ends of its range.
TEST(SettingTable, EveryFileSettingRoundTripsAtItsEdges) {
  for (const SettingRow& row : SettingRows()) {
    // Only rows the file may hold are checked here.
    if (!(row.from & kFromFile)) continue;
    SCOPED_TRACE(std::string(row.name));
    std::vector<std::string> texts;
    // Each kind is tried at the ends of its range. A size row's lo and hi are written as one
    // WIDTHxHEIGHT text.
    switch (row.kind) {
      case SettingKind::kFlag: texts = {"true", "false"}; break;
      case SettingKind::kPercent: texts = {"0", "100"}; break;
      case SettingKind::kWhole: texts = {std::to_string(row.lo), std::to_string(row.hi)}; break;
      case SettingKind::kSize: texts = {std::to_string(row.lo) + "x" + std::to_string(row.hi), "1920x1080"}; break;
      case SettingKind::kText: texts = {"somewhere"}; break;
    }
    for (const std::string& text : texts) {
      Settings s;
      const std::string line = std::string(row.name) + " = " + text + "\n";
      EXPECT_TRUE(WarningsOf(line, &s).empty()) << line;
      // SettingText must give the value in exactly the spelling it was read from.
      EXPECT_EQ(SettingText(row, s), text);
      // The full text must hold the whole "name = value" line with the same spacing.
      EXPECT_NE(SettingsText(s).find(line), std::string::npos) << SettingsText(s);
    }
  }
}

// The run's value of a setting: the command line's, else the file's, else
// the table's default; what the command line gave is never the file's.
TEST(SettingTable, TheCommandLineWinsOverTheFileOverTheDefault) {
  struct Case {
    std::vector<const char*> args;
    const char* file;
    // Each case maps the defaults to the expected run, changing only the fields that case affects.
    StartOptions (*expect)(StartOptions);
  };
  const Case cases[] = {
      {{}, "", [](StartOptions o) { return o; }},
      {{}, "wall-sliding = true\nvolume = 30\n",
       [](StartOptions o) {
         o.choices.wall_sliding = true;
         // A file's 30 percent becomes 3 steps.
         o.volume = 3;
         return o;
       }},
      {{"--wall-sliding", "--mouse-turning", "--fps=60", "--no-sound", "--levels", "mine"}, "mouse-turning = false\n",
       [](StartOptions o) {
         o.choices.wall_sliding = true;
         o.choices.mouse_turning = true;
         o.fps = 60;
         o.sound = false;
         o.levels = "mine";
         return o;
       }},
      {{"--no-smooth", "--window"}, "smooth = true\nfullscreen = true\nwindow-size = 800x600\n",
       [](StartOptions o) {
         o.smooth = false;
         o.fullscreen = false;
         // --window beats the file's fullscreen, and the file's window size is then used.
         o.window_size = WindowSize{800, 600};
         return o;
       }},
      {{"--scale=3"}, "fullscreen = true\nwindow-size = 800x600\n",
       [](StartOptions o) {
         o.scale = 3;
         // Here the expected size stays the default, so the file's 800x600 is not used once a
         // scale is given.
         o.fullscreen = false;  // a scale is a window's, and its size the scale's
         return o;
       }},
      {{"--no-config"}, "", [](StartOptions o) {
         o.config = false;
         return o;
       }},
  };
  const StartOptions defaults = StartDefaults();
  // The defaults every case starts from.
  EXPECT_TRUE(defaults.fullscreen && defaults.smooth && defaults.sound && defaults.vsync && defaults.config);
  EXPECT_EQ(defaults.fps, kDefaultFramesPerSecond);
  EXPECT_EQ(defaults.volume, kVolumeSteps);
  EXPECT_EQ(defaults.scale, 1);
  for (const Case& c : cases) {
    std::vector<char*> argv = Argv(c.args);
    SCOPED_TRACE(c.file);
    const auto line = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), FrontEnd::kDesktop);
    ASSERT_TRUE(line);
    Settings file;
    EXPECT_TRUE(WarningsOf(c.file, &file).empty());
    const StartOptions run = Combine(file, *line);
    const StartOptions want = c.expect(defaults);
    EXPECT_EQ(run.fullscreen, want.fullscreen);
    EXPECT_EQ(run.window_size, want.window_size);
    EXPECT_EQ(run.scale, want.scale);
    EXPECT_EQ(run.fps, want.fps);
    EXPECT_EQ(run.smooth, want.smooth);
    EXPECT_EQ(run.sound, want.sound);
    EXPECT_EQ(run.volume, want.volume);
    EXPECT_EQ(run.levels, want.levels);
    EXPECT_EQ(run.config, want.config);
    EXPECT_EQ(run.choices.wall_sliding, want.choices.wall_sliding);
    EXPECT_EQ(run.choices.mouse_turning, want.choices.mouse_turning);
    // Written back, the file is as it was: nothing of the command line's.
    EXPECT_EQ(SettingsText(file, c.file), *c.file ? std::string(c.file) : SettingsText(file));
  }
}

// The browser page's address chooses for its visit as a command line does:
// its settings by the table's names, the page's own parameters left to it.
TEST(SettingTable, ThePagesAddressChoosesLikeACommandLine) {
  std::vector<std::string> told;
  // A bare "mute" counts as true and "smooth=0" as false. demo and levels are left to the page
  // without complaint, and the unreadable wall-sliding value raises the only message.
  const Settings s = SettingsOfAddress("?fps=60&smooth=0&mute&mouse-turning=1&demo=a.demo&levels=x&wall-sliding=maybe",
                                       [&](const std::string& what) { told.push_back(what); });
  EXPECT_EQ(s.fps, 60);
  EXPECT_EQ(s.smooth, false);
  EXPECT_EQ(s.mute, true);
  EXPECT_EQ(s.mouse_turning, true);
  EXPECT_FALSE(s.wall_sliding);
  EXPECT_FALSE(s.levels);  // the page's own: another set of levels is fetched by it
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("?wall-sliding"), std::string::npos) << told[0];
  // Through the browser's command line, and over what the page kept.
  std::vector<char*> argv = Argv({"--address", "?wall-sliding&fps=20%30"});
  const auto line = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), FrontEnd::kBrowser);
  ASSERT_TRUE(line);
  Settings kept;
  kept.wall_sliding = false;
  // The address's wall-sliding overrides the false the page kept.
  const StartOptions run = Combine(kept, *line);
  EXPECT_TRUE(run.choices.wall_sliding);
  EXPECT_EQ(run.fps, 200);
}

TEST(SettingTable, TheHelpNamesEveryOptionWithin80Columns) {
  std::vector<char*> argv = Argv({"--help"});
  testing::internal::CaptureStdout();
  // --help prints to stdout and returns an error whose status is 0, so a caller can exit without
  // failure.
  const auto line = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), FrontEnd::kDesktop);
  const std::string help = testing::internal::GetCapturedStdout();
  ASSERT_FALSE(line);
  EXPECT_EQ(line.error().status, 0);
  std::size_t start = 0;
  // Walks the help text line by line, checking each is at most 80 columns.
  while (start < help.size()) {
    const std::size_t end = help.find('\n', start);
    EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
    start = end + 1;
  }
  for (const SettingRow& row : SettingRows()) {
    // Each option the command line accepts is named, indented two spaces, along with its off form
    // if it has one.
    if (!(row.from & kFromLine)) continue;
    if (!row.help.empty()) {
      EXPECT_NE(help.find("  --" + std::string(row.name)), std::string::npos) << row.name;
    }
    if (!row.off.empty()) {
      EXPECT_NE(help.find("  --" + std::string(row.off)), std::string::npos) << row.off;
    }
  }
}

// The hint that shows the map names the key the player bound to it.
TEST(SettingsFile, TheMapHintNamesTheKeyAsBound) {
  // The hint names the first key bound to map. A refused binding of M to mute leaves map on M.
  const std::pair<const char*, const char*> cases[] = {
      {"", "M"},
      {"[keys]\nmap = F2\n", "F2"},
      {"[keys]\nmap = Alt+M, F3\n", "Alt+M"},
      {"[keys]\nmute = M\n", "M"},  // refused: the map keeps its key
  };
  for (const auto& [text, key] : cases) {
    Settings s;
    WarningsOf(text, &s);
    EXPECT_EQ(MapKeyName(BindingsOf(s)), key) << text;
  }
}

// The player's guide to the settings names every setting of the table,
// and its examples are read by the game without a word of complaint.
TEST(SettingsGuide, NamesEverySettingAndItsExamplesRead) {
  // MAZECASTER_SOURCE_DIR must be defined at build time so the test can find the guide in the
  // source tree.
  std::ifstream file(std::string(MAZECASTER_SOURCE_DIR) + "/docs/settings.md");
  ASSERT_TRUE(file) << "docs/settings.md";
  std::stringstream read;
  read << file.rdbuf();
  const std::string guide = read.str();
  for (const SettingRow& row : SettingRows())
    EXPECT_NE(guide.find("| `" + std::string(row.name) + "` |"), std::string::npos) << row.name;
  int examples = 0;
  for (std::size_t at = guide.find("```ini\n"); at != std::string::npos; at = guide.find("```ini\n", at)) {
    // Skips the seven characters of "```ini\n"; the example runs to the next fence. The next
    // search starts inside this example and finds the next ini opener.
    at += 7;
    const std::string example = guide.substr(at, guide.find("```", at) - at);
    EXPECT_TRUE(WarningsOf(example).empty()) << example;
    ++examples;
  }
  // Guards against the loop passing because no example was found.
  EXPECT_GT(examples, 0);
}

// A demo names the comforts it was played with by the settings' names.
TEST(SettingTable, ADemosChoicesAreTheSettingsNames) {
  PlayerChoices choices;
  // Default choices give no names.
  EXPECT_TRUE(ChoiceNames(choices).empty());
  for (const SettingRow& row : SettingRows()) {
    if (!(row.from & kFromDemo)) continue;
    PlayerChoices one;
    // Each demo-held setting can be chosen by its name, and then lists back that name alone.
    ASSERT_TRUE(ChooseByName(row.name, one)) << row.name;
    EXPECT_EQ(ChoiceNames(one), std::vector<std::string_view>{row.name});
  }
  // fullscreen is a setting but not one a demo holds.
  EXPECT_FALSE(ChooseByName("fullscreen", choices));
}

}  // namespace
}  // namespace mc
