// Mouse turning on SDL in a real X window (in a virtual display of its own,
// tests/e2e/in_display.sh): the game holds the pointer through SDL's
// relative mouse mode while its window has the focus, turns by the motion
// SDL reports meanwhile, and lets go when asked and when the focus goes.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/sdl/sdl_platform.h"

namespace mc {
namespace {

using Clock = std::chrono::steady_clock;

class SdlPointer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run in a display (tests/e2e/in_display.sh)";
    SdlOptions options;
    options.window = true;
    options.sound = false;
    auto created = SdlPlatform::Create(options);
    ASSERT_TRUE(created) << created.error();
    platform_ = std::move(*created);
    Services().window.Show();
    for (Uint32 id = 1; id < 64 && !window_; ++id) window_ = SDL_GetWindowFromID(id);
    ASSERT_NE(window_, nullptr);
    // No window manager gives it the keyboard: the test does, as a click would.
    ASSERT_TRUE(PumpUntil([&] {
      SDL_SetWindowInputFocus(window_);
      return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    })) << "the window never had the focus";
  }

  const Platform& Services() const { return platform_->Services(); }

  bool PumpUntil(const std::function<bool()>& done) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (Clock::now() > deadline) return false;
      Services().pump.DoEvents();
    }
    return true;
  }

  // SDL's report of a sideways motion of the held pointer.
  void Move(int xrel) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window_);
    motion.motion.xrel = xrel;
    SDL_PushEvent(&motion);
    Services().pump.DoEvents();
  }

  std::unique_ptr<SdlPlatform> platform_;
  SDL_Window* window_ = nullptr;
};

TEST_F(SdlPointer, RelativeMotionTurnsWhileHeldAndNothingOnceLetGo) {
  KeyState& keys = Services().keys;
  Services().window.CapturePointer(true);
  ASSERT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE) << SDL_GetError();
  Move(37);
  EXPECT_EQ(keys.PollTurn(), 18);
  Move(37);
  EXPECT_EQ(keys.PollTurn(), 19) << "the count left over from the first motion";
  Move(-4);
  Move(-9);
  EXPECT_EQ(keys.PollTurn(), -6) << "two motions in one frame";

  Services().window.CapturePointer(false);
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
  Move(80);
  EXPECT_EQ(keys.PollTurn(), 0) << "a free pointer's motion turned the player";

  // Losing the focus lets go too, until play asks again.
  Services().window.CapturePointer(true);
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  lost.window.windowID = SDL_GetWindowID(window_);
  SDL_PushEvent(&lost);
  Services().pump.DoEvents();
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
  Move(80);
  EXPECT_EQ(keys.PollTurn(), 0);
}

}  // namespace
}  // namespace mc
