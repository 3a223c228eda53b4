#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/sdl/sdl_font.h"
#include "platform/web/stb_font.h"
#include "platform/widgets/toolkit.h"
#include "tests/support/scripted_game.h"

namespace mc {
namespace {

// The options screen's controls keep their designed sizes; these tests
// measure what players read on them with the font players get. SDL_ttf
// needs no display for that.
class OptionsScreenCaptions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }

  void SetUp() override {
    auto opened = OpenUiFont();
    ASSERT_TRUE(opened) << opened.error();
    font_ = std::move(*opened);
  }

  std::unique_ptr<Font> font_;
};

std::string Describe(const CaptionLayout& layout, const Font& font) {
  std::ostringstream out;
  for (const std::string& line : layout.lines) out << "\n  \"" << line << "\" " << font.TextWidth(line) << " px";
  const Rect& t = layout.text;
  const Rect& r = layout.room;
  out << "\n  text " << t.w << " x " << t.h << " at (" << t.x << ", " << t.y << "), room " << r.w << " x " << r.h
      << " at (" << r.x << ", " << r.y << ")";
  return out.str();
}

TEST_F(OptionsScreenCaptions, EveryCaptionFitsItsControl) {
  test::ScriptedGame game;
  const ControlSet& controls = game.Form().Controls();
  ASSERT_GT(controls.Count(), 0);
  for (int id = 0; id < controls.Count(); ++id) {
    const Control& c = controls[id];
    const CaptionLayout layout = controls.LayOutCaption(id, *font_);
    EXPECT_TRUE(layout.Fits()) << c.name << " \"" << c.caption << "\" is cut:" << Describe(layout, *font_);
  }
}

TEST_F(OptionsScreenCaptions, TheTitlePromptFitsThePlainCornerOfTheTitlePicture) {
  // The window prints a blank line and then the prompt from its top-left
  // corner; the title picture keeps that corner plain for it.
  const int line = font_->LineHeight();
  const CaptionLayout prompt{{text::kPrompt}, {0, line, font_->TextWidth(text::kPrompt), line}, {0, 0, 220, 40}};
  EXPECT_TRUE(prompt.Fits()) << Describe(prompt, *font_);
}

}  // namespace
}  // namespace mc

namespace mc {
namespace {

// The browser draws the same face with stb_truetype, unhinted: every
// caption must fit there too.
TEST(OptionsScreenCaptionsInABrowser, EveryCaptionFitsItsControl) {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf", std::ios::binary);
  ASSERT_TRUE(in) << "install the " << kUiFace.package << " package";
  auto font = OpenStbFont({std::istreambuf_iterator<char>(in), {}});
  ASSERT_TRUE(font) << font.error();
  test::ScriptedGame game;
  const ControlSet& controls = game.Form().Controls();
  for (int id = 0; id < controls.Count(); ++id) {
    const CaptionLayout layout = controls.LayOutCaption(id, **font);
    EXPECT_TRUE(layout.Fits()) << controls[id].name << " \"" << controls[id].caption << "\" is cut:"
                               << Describe(layout, **font);
  }
}

}  // namespace
}  // namespace mc
