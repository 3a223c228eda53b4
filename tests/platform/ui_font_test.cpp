#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/sdl_font.h"
#include "platform/surface.h"
#include "tests/support/temp_dir.h"

namespace mc {
namespace {

// SDL_ttf needs no display: the real face can be measured anywhere.
class UiFont : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }
};

// Fontconfig reads only `conf` while this lives, as on a machine that has
// nothing else; the machine's own configuration comes back afterwards.
class OnlyTheseFonts {
 public:
  explicit OnlyTheseFonts(const std::vector<std::string>& dirs) {
    std::ofstream conf(conf_path_);
    conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n";
    for (const std::string& dir : dirs) conf << "  <dir>" << dir << "</dir>\n";
    conf << "  <cachedir>" << folder_.File("cache") << "</cachedir>\n</fontconfig>\n";
    conf.close();
    if (const char* old = getenv("FONTCONFIG_FILE")) saved_ = old;
    setenv("FONTCONFIG_FILE", conf_path_.c_str(), 1);
    FcInitReinitialize();
  }
  ~OnlyTheseFonts() {
    if (saved_.empty())
      unsetenv("FONTCONFIG_FILE");
    else
      setenv("FONTCONFIG_FILE", saved_.c_str(), 1);
    FcInitReinitialize();
  }
  OnlyTheseFonts(const OnlyTheseFonts&) = delete;
  OnlyTheseFonts& operator=(const OnlyTheseFonts&) = delete;

 private:
  test::TempDir folder_;
  std::string conf_path_ = folder_.File("fonts.conf");
  std::string saved_;
};

// The rows and columns a drawing touched, or an empty box.
Rect InkBox(const Surface& s, Pixel background) {
  int x0 = s.Width(), y0 = s.Height(), x1 = -1, y1 = -1;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (s.Row(y)[x] != background) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  return x1 < 0 ? Rect{} : Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST_F(UiFont, EveryPrintableCharacterStaysInsideItsLineAndItsWidth) {
  // Lines are stacked LineHeight apart and captions are fitted by
  // TextWidth: ink outside either box would be cut or run into a neighbour.
  auto font = OpenUiFont();
  ASSERT_TRUE(font) << font.error();
  std::vector<std::string> texts;
  for (char c = '!'; c <= '~'; ++c) texts.emplace_back(1, c);
  texts.insert(texts.end(), {"Level 10 (hardest)", "gjpqy|_$@QW", "easily.", "leather etc.", "walls"});
  const Pixel paper = MakePixel(255, 255, 255);
  const int x = 20, y = 20;
  for (const std::string& text : texts) {
    Surface canvas(400, 60, paper);
    (*font)->DrawText(canvas, x, y, text, MakePixel(0, 0, 0), {0, 0, canvas.Width(), canvas.Height()});
    const Rect ink = InkBox(canvas, paper);
    ASSERT_GT(ink.w, 0) << "nothing drawn for \"" << text << "\"";
    const Rect box{x, y, (*font)->TextWidth(text), (*font)->LineHeight()};
    EXPECT_TRUE(ink.x >= box.x && ink.y >= box.y && ink.Right() <= box.Right() && ink.Bottom() <= box.Bottom())
        << "\"" << text << "\" inks " << ink.w << " x " << ink.h << " at (" << ink.x - x << ", " << ink.y - y
        << ") from where it was drawn, outside its " << box.w << " x " << box.h << " box";
  }
}

TEST_F(UiFont, AMissingFaceIsAnErrorNamingItsPackage) {
  OnlyTheseFonts none({});
  const auto font = OpenUiFont();
  ASSERT_FALSE(font) << "opened a font with no fonts installed";
  EXPECT_NE(font.error().find(kUiFace.family), std::string::npos) << font.error();
  EXPECT_NE(font.error().find(kUiFace.package), std::string::npos) << font.error();
}

// The font packages that scripts/packages.list gives the play tier: what a
// player's machine gets from scripts/play.
std::vector<std::string> BootstrapFontPackages() {
  std::ifstream list(std::string(MAZECASTER_SOURCE_DIR) + "/scripts/packages.list");
  std::vector<std::string> packages;
  std::string line;
  while (std::getline(list, line)) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string tier, package;
    if (words >> tier >> package && tier == "play" && package.rfind("fonts-", 0) == 0) packages.push_back(package);
  }
  return packages;
}

// The folders holding the font files an installed Debian package put on the
// machine; nothing when dpkg does not know the package.
std::set<std::string> FontFoldersOf(const std::string& package) {
  std::set<std::string> folders;
  FILE* list = popen(("dpkg-query -L " + package + " 2>/dev/null").c_str(), "r");
  if (!list) return folders;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, list)) {
    std::string path(buffer);
    if (!path.empty() && path.back() == '\n') path.pop_back();
    for (const char* suffix : {".ttf", ".otf", ".ttc"})
      if (path.size() > 4 && path.compare(path.size() - 4, 4, suffix) == 0)
        folders.insert(path.substr(0, path.rfind('/')));
  }
  pclose(list);
  return folders;
}

TEST_F(UiFont, IsFoundAmongOnlyTheFontsTheBootstrapInstalls) {
  // A fresh machine has only what scripts/bootstrap installs: the face must
  // come from there, not from whatever else this machine happens to have.
  if (system("command -v dpkg-query >/dev/null 2>&1") != 0) GTEST_SKIP() << "not a Debian machine";
  const std::vector<std::string> packages = BootstrapFontPackages();
  ASSERT_NE(std::find(packages.begin(), packages.end(), std::string(kUiFace.package)), packages.end())
      << "scripts/packages.list gives the play tier no " << kUiFace.package;
  std::vector<std::string> dirs;
  for (const std::string& package : packages) {
    const std::set<std::string> folders = FontFoldersOf(package);
    ASSERT_FALSE(folders.empty()) << package << " is not installed: run scripts/bootstrap";
    dirs.insert(dirs.end(), folders.begin(), folders.end());
  }
  OnlyTheseFonts bootstrap_fonts(dirs);
  const auto font = OpenUiFont();
  EXPECT_TRUE(font) << font.error();
}

}  // namespace
}  // namespace mc
