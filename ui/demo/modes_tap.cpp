/*
 * Recording, the desktop's width, each listed mode and each switch's result are written as the
 * display gave them. Replaying, each comes from the demo's next record, and the real display's
 * mode is never switched.
 */
#include "ui/demo/modes_tap.h"

namespace mc::demo {

int RecordingModes::DesktopWidth() {
  const int width = modes_.DesktopWidth();
  out_.Write(demo::DesktopWidth{width});
  return width;
}

std::optional<DisplayMode> RecordingModes::EnumDisplaySettings(int n) {
  const std::optional<DisplayMode> mode = modes_.EnumDisplaySettings(n);
  out_.Write(ListedMode{n, mode});
  return mode;
}

int RecordingModes::ChangeDisplaySettings(const DisplayMode& mode) {
  const int result = modes_.ChangeDisplaySettings(mode);
  out_.Write(ModeChange{result});
  return result;
}

int ReplayingModes::DesktopWidth() {
  if (feed_.Stopped()) return 0;
  return feed_.Expect<demo::DesktopWidth>("the game read the desktop's width").width;
}

std::optional<DisplayMode> ReplayingModes::EnumDisplaySettings(int n) {
  if (feed_.Stopped()) return std::nullopt;
  // The listed record must be for the same index n the game asked about.
  return feed_
      .Expect<ListedMode>("the game read display mode " + std::to_string(n),
                          [n](const ListedMode& listed) { return listed.n == n; })
      .mode;
}

int ReplayingModes::ChangeDisplaySettings(const DisplayMode& /*mode*/) {
  // After a stop, a switch reports failure, since nothing is changed.
  if (feed_.Stopped()) return disp::kFailed;
  return feed_.Expect<ModeChange>("the game switched the display's mode").result;
}

}  // namespace mc::demo
