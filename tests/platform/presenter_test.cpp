// The presenter on a simulated clock: when pictures reach the screen, with
// smooth motion and without, over views that show and views that hide.

#include "platform/presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/font.h"

namespace mc {
namespace {

using Time = Display::Time;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// A window whose screen notes when each picture reached it, on a clock
// that moves only when the game waits or works.
class StampWindow final : public DrawingWindow, public Display {
 public:
  StampWindow(const Font& font, double refresh_rate) : DrawingWindow(font), refresh_rate_(refresh_rate) {
    DrawingSurface().Resize(64, 48);
  }
  void Move(int, int, int, int) override {}
  Time Now() const override { return now_; }
  void SleepUntil(Time at) override { now_ = std::max(now_, at); }
  double RefreshRate() const override { return refresh_rate_; }
  void Work(Time spent) { now_ += spent; }
  const std::vector<Time>& Stamps() const { return stamps_; }

 protected:
  void ShowCaption(const std::string&) override {}
  void ShowOnMachine() override {}
  void HideOnMachine() override {}
  void ShowPicture(const Surface&) override { stamps_.push_back(now_); }
  bool ShowScaled(const Surface&, int, int) override {
    stamps_.push_back(now_);
    return true;
  }

 private:
  double refresh_rate_;
  Time now_{milliseconds(1000)};
  std::vector<Time> stamps_;
};

struct Gaps {
  int pictures = 0;  // in the second measured
  int even = 0;      // of their gaps, those within `slack` of a whole number of `gap`s
};

Gaps GapsOf(const std::vector<Time>& stamps, Time from, Time to, Time gap, Time slack) {
  Gaps g;
  for (std::size_t i = 1; i < stamps.size(); ++i) {
    if (stamps[i] < from || stamps[i] >= to) continue;
    ++g.pictures;
    const Time apart = stamps[i] - stamps[i - 1];
    const auto gaps = std::max<Time::rep>(1, (apart + gap / 2) / gap);
    if (std::chrono::abs(apart - gap * gaps) <= slack) ++g.even;
  }
  return g;
}

TEST(Presenter, SmoothMotionShowsOnePictureEachRefreshAtTheDisplaysPace) {
  struct Case {
    const char* name;
    double refresh_rate;
    bool smooth, moving, view_hidden;
    int pictures;  // in a second, give or take one
    Time gap;      // between two pictures, or a whole number of it, in nine of ten gaps at least
  };
  const Time frame_gap(1'000'000'000LL / kDefaultFramesPerSecond);
  const Case cases[] = {
      {"turning at 60 Hz", 60, true, true, false, 60, Time(16'666'666)},
      {"turning at 144 Hz", 144, true, true, false, 144, Time(6'944'444)},
      // Each frame's own picture, at the refresh after it.
      {"standing still: the frames' own pictures", 60, true, false, false, 35, Time(16'666'666)},
      {"under the map: the frames' own pictures", 60, true, true, true, 35, frame_gap},
      {"no smooth motion: one picture a frame", 60, false, true, false, 35, frame_gap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlockFont font;
    StampWindow window(font, c.refresh_rate);
    Presenter presenter(window, window, {kDefaultFramesPerSecond, c.smooth});
    window.SetOverlay({[&] { return c.view_hidden; }, [](Surface&) {}, [&] { return c.view_hidden; }});
    window.Show();
    const Surface pb(32, 24, MakePixel(1, 2, 3));
    const Surface between(32, 24, MakePixel(4, 5, 6));
    int frames = 0, asked = 0;
    const Time end = window.Now() + milliseconds(3000);
    while (window.Now() < end) {
      presenter.WaitForFrame();
      window.Work(microseconds(400));  // the frame's moving and drawing
      ++frames;
      presenter.ShowFrame({pb, 32, 24, 2}, [&](double fraction) -> const Surface* {
        EXPECT_GT(fraction, 0.0);
        EXPECT_LE(fraction, 1.0);
        ++asked;
        window.Work(microseconds(300));  // drawing the view between frames
        return c.moving ? &between : nullptr;
      });
    }
    // The frames keep the rules' pace whatever the screen does.
    EXPECT_NEAR(frames, 3 * kDefaultFramesPerSecond, 2);
    const Time second_start = end - milliseconds(2000);
    const Gaps g = GapsOf(window.Stamps(), second_start, second_start + milliseconds(1000), c.gap, milliseconds(3));
    EXPECT_NEAR(g.pictures, c.pictures, 1);
    EXPECT_GE(g.even * 10, g.pictures * 9);
    if (!c.smooth) {
      EXPECT_EQ(asked, 0);
    }
  }
}

// The last frame's picture waits for a refresh; when the game stops
// (a level ends) it is shown, not lost.
TEST(Presenter, AFrameWaitingForItsRefreshIsShownWhenTheFramesEnd) {
  BlockFont font;
  StampWindow window(font, 60);
  Presenter presenter(window, window, {});
  window.Show();
  const Surface pb(32, 24, MakePixel(1, 2, 3));
  const PictureBetween still = [](double) -> const Surface* { return nullptr; };
  for (int i = 0; i < 3; ++i) {
    presenter.WaitForFrame();
    presenter.ShowFrame({pb, 32, 24, 2}, still);
  }
  const std::size_t shown = window.Stamps().size();
  presenter.EndFrames();
  EXPECT_EQ(window.Stamps().size(), shown + 1);
  presenter.EndFrames();  // nothing waits any more
  EXPECT_EQ(window.Stamps().size(), shown + 1);
}

}  // namespace
}  // namespace mc
