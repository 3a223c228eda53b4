// The game's pace and how its picture reaches the screen: rules that need no
// display and no real clock.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame_pacer.h"
#include "platform/sdl/sdl_presentation.h"

namespace mc {
namespace {

using std::chrono::milliseconds;
using Time = FramePacer::Time;

// Runs frames that each take `work` on a simulated clock for `span`, with
// one stall of `stall` after the frame at `stall_at`; returns when each
// frame within the span was shown.
std::vector<Time> ShowFrames(int fps, Time work, Time span, Time stall = Time(0), Time stall_at = Time(-1)) {
  FramePacer pacer(fps);
  std::vector<Time> shown;
  Time now(0);
  bool stalled = false;
  for (;;) {
    now = std::max(now, pacer.Next(now));  // wait for the frame's turn
    if (now >= span) return shown;
    shown.push_back(now);
    now += work;
    if (!stalled && stall_at >= Time(0) && now >= stall_at) {
      now += stall;
      stalled = true;
    }
  }
}

TEST(FramePacer, KeepsItsPaceWhateverTheFramesCost) {
  struct Case { int fps; Time work; std::size_t frames_in_a_second; };
  const Case cases[] = {
      {35, Time(0), 35}, {35, milliseconds(20), 35}, {60, milliseconds(2), 60}, {60, milliseconds(16), 60},
      {10, milliseconds(50), 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fps);
    const std::vector<Time> shown = ShowFrames(c.fps, c.work, std::chrono::seconds(1));
    EXPECT_EQ(shown.size(), c.frames_in_a_second);
    // On a grid that does not drift: frame n at n periods.
    EXPECT_EQ(shown.back(), Time(std::chrono::seconds(1)) * static_cast<long>(shown.size() - 1) / c.fps);
  }
}

TEST(FramePacer, AStallIsNotMadeUpByABurst) {
  const Time period = Time(std::chrono::seconds(1)) / 35;
  const std::vector<Time> shown = ShowFrames(35, milliseconds(1), std::chrono::seconds(2), milliseconds(500), milliseconds(300));
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i] - shown[i - 1], period) << "frame " << i;
  // Half a second lost is half a second's frames fewer, not a burst later:
  // 12 frames up to the one at 314 ms, whose work ends 500 ms late, and a
  // fresh run of 42 from there to the end of the second second.
  EXPECT_EQ(shown.size(), 12u + 42u);
  EXPECT_EQ(shown[12], shown[11] + milliseconds(501));
}

TEST(FramePacer, AFrameLateByLessThanAPeriodKeepsTheGrid) {
  FramePacer pacer(50);  // 20 ms
  EXPECT_EQ(pacer.Next(milliseconds(0)), milliseconds(0));
  EXPECT_EQ(pacer.Next(milliseconds(5)), milliseconds(20));
  EXPECT_EQ(pacer.Next(milliseconds(50)), milliseconds(40));  // late: shown at once, next still on the grid
  EXPECT_EQ(pacer.Next(milliseconds(41)), milliseconds(60));
  EXPECT_EQ(pacer.Next(milliseconds(200)), milliseconds(200));  // a whole period late: a fresh start
}

TEST(FramePacer, NoPaceShowsEveryFrameAtOnce) {
  FramePacer pacer(0);
  for (const long at : {0L, 1L, 1L, 7L}) EXPECT_EQ(pacer.Next(milliseconds(at)), milliseconds(at));
}

TEST(PresentPath, SoftwareWhereTheHardwareWouldBeSoftwareToo) {
  struct Case { bool direct; const char* gl; PresentPath path; };
  const Case cases[] = {
      {false, "", PresentPath::kSoftware},  // a virtual or remote display
      {false, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", PresentPath::kSoftware},
      {true, "llvmpipe (LLVM 15.0.6, 256 bits)", PresentPath::kSoftware},
      {true, "softpipe", PresentPath::kSoftware},
      {true, "Mesa DRI swrast", PresentPath::kSoftware},
      {true, "Software Rasterizer", PresentPath::kSoftware},
      {true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", PresentPath::kAccelerated},
      {true, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", PresentPath::kAccelerated},
      {true, "", PresentPath::kAccelerated},  // not OpenGL: what SDL offers as accelerated
  };
  for (const Case& c : cases) EXPECT_EQ(ChoosePresentPath(c.direct, c.gl), c.path) << c.direct << " " << c.gl;
}

// A display as the chooser sees it: what each kind of renderer answers.
class FakeDisplay final : public RendererMaker {
 public:
  FakeDisplay(bool direct, std::optional<std::string> accelerated_gl, bool framebuffer)
      : direct_(direct), accelerated_gl_(std::move(accelerated_gl)), framebuffer_(framebuffer) {}

  bool DirectRendering() override { return direct_; }
  Expected<MadeRenderer, std::string> MakeAccelerated() override {
    EXPECT_FALSE(made_) << "a renderer was made over another";
    if (!accelerated_gl_) return Fail(std::string("no accelerated renderer: no GL"));
    made_ = true;
    return MadeRenderer{"opengl", *accelerated_gl_};
  }
  Expected<MadeRenderer, std::string> MakeSoftware() override {
    EXPECT_FALSE(made_) << "a renderer was made over another";
    if (!framebuffer_) return Fail(std::string("no software renderer: no framebuffer"));
    made_ = true;
    return MadeRenderer{"software", ""};
  }
  void Drop() override { made_ = false; }

  bool Made() const { return made_; }

 private:
  bool direct_;
  std::optional<std::string> accelerated_gl_;  // nothing: no accelerated renderer at all
  bool framebuffer_;                           // the window has one for the software renderer
  bool made_ = false;
};

TEST(PresentPath, TheCheapestPathThatExistsIsTaken) {
  const std::string llvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
  const std::string radeon = "AMD Radeon RX 6600 (radeonsi, navi23)";
  struct Case {
    const char* desktop;
    bool direct;
    std::optional<std::string> gl;
    bool framebuffer;
    const char* chosen;  // what the one line starts with; nullptr: nothing can draw
  };
  const Case cases[] = {
      {"X11 with a graphics card", true, radeon, true, "presenting through the graphics hardware (SDL's opengl renderer, AMD"},
      {"X11 without direct rendering (Xvfb, remote)", false, llvmpipe, true, "presenting through SDL's software renderer (the display offers no direct rendering)"},
      {"X11 with Mesa's llvmpipe", true, llvmpipe, true, "presenting through SDL's software renderer (OpenGL here is llvmpipe"},
      {"Wayland with a graphics card", true, radeon, false, "presenting through the graphics hardware"},
      {"Wayland with Mesa's llvmpipe", true, llvmpipe, false, "presenting through SDL's opengl renderer, llvmpipe (LLVM 15.0.6, 256 bits), a software rasteriser (the window has no framebuffer"},
      {"no GL, software only", true, std::nullopt, true, "presenting through SDL's software renderer (no accelerated renderer: no GL)"},
      {"nothing can draw", true, std::nullopt, false, nullptr},
  };
  for (const Case& c : cases) {
    FakeDisplay display(c.direct, c.gl, c.framebuffer);
    const auto chosen = ChoosePresentation(display);
    if (!c.chosen) {
      ASSERT_FALSE(chosen) << c.desktop;
      EXPECT_EQ(chosen.error(),
                "cannot draw in the game window: the software renderer: no software renderer: no framebuffer; "
                "the accelerated renderer: no accelerated renderer: no GL");
      EXPECT_FALSE(display.Made()) << c.desktop;
      continue;
    }
    ASSERT_TRUE(chosen) << c.desktop << ": " << chosen.error();
    EXPECT_EQ(chosen->rfind(c.chosen, 0), 0u) << c.desktop << ": " << *chosen;
    EXPECT_EQ(chosen->find('\n'), std::string::npos) << c.desktop;
    EXPECT_TRUE(display.Made()) << c.desktop << ": the chosen renderer is left made";
  }
}

}  // namespace
}  // namespace mc
