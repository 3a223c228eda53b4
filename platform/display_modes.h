#pragma once
// The display's list of modes and switching between them.

#include <optional>

namespace mc {

struct DisplayMode {
  int width = 0;
  int height = 0;
  int bits_per_pixel = 0;
  int refresh_rate = 0;
  bool operator==(const DisplayMode&) const = default;
};

// Results of a mode change, as the game reports them.
namespace disp {
inline constexpr int kSuccessful = 0;
inline constexpr int kRestart = 1;
inline constexpr int kFailed = -1;
inline constexpr int kBadMode = -2;
inline constexpr int kNotUpdated = -3;
inline constexpr int kBadFlags = -4;
}  // namespace disp

class DisplayModes {
 public:
  virtual ~DisplayModes() = default;
  // The desktop's width in pixels when the game started.
  virtual int DesktopWidth() = 0;
  // Mode number n of the display's list (0 first), or nothing past its end.
  virtual std::optional<DisplayMode> EnumDisplaySettings(int n) = 0;
  // Applies a mode from the list; one of the disp:: codes, or another value.
  virtual int ChangeDisplaySettings(const DisplayMode& mode) = 0;
};

}  // namespace mc
