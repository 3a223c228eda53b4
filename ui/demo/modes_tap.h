#pragma once
// The display as the session found it (w, l, c): a recording writes the
// desktop's width, the mode list and a switch's result as the display
// gave them; a replay gives the game the same, changing no mode of the
// real display, so it takes the same path through start-up on any.

#include "platform/display_modes.h"
#include "ui/demo/tap.h"

namespace mc::demo {

class RecordingModes final : public DisplayModes {
 public:
  RecordingModes(DisplayModes& modes, DemoOut& out) : modes_(modes), out_(out) {}
  int DesktopWidth() override;
  std::optional<DisplayMode> EnumDisplaySettings(int n) override;
  int ChangeDisplaySettings(const DisplayMode& mode) override;

 private:
  DisplayModes& modes_;
  DemoOut& out_;
};

class ReplayingModes final : public DisplayModes {
 public:
  explicit ReplayingModes(DemoFeed& feed) : feed_(feed) {}
  int DesktopWidth() override;
  std::optional<DisplayMode> EnumDisplaySettings(int n) override;
  int ChangeDisplaySettings(const DisplayMode& mode) override;

 private:
  DemoFeed& feed_;
};

}  // namespace mc::demo
