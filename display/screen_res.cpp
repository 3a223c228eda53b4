/*
 * Looks through the display mode list for the first entry with a requested width, height and
 * depth, applies it, and reports the result code in a message box whose text and icon come from a
 * fixed table. It also keeps the desktop width read at start, so that only an 800 or 1024 pixel
 * wide desktop is switched back.
 */
#include "display/screen_res.h"

#include <string>

namespace mc {

namespace {

struct Outcome {
  int code;
  int style;
  const char* text;
};

// A result code missing from this table shows no box at all.
constexpr Outcome kOutcomes[] = {
    {disp::kSuccessful, mb::kInformation, "The display settings change was successful"},
    {disp::kRestart, mb::kQuestion, "The computer must be restarted in order for the graphics mode to work"},
    {disp::kFailed, mb::kStop, "The display driver failed the specified graphics mode"},
    {disp::kBadMode, mb::kStop, "The graphics mode is not supported"},
    {disp::kNotUpdated, mb::kStop, "Unable to write settings to the registry"},
    {disp::kBadFlags, mb::kStop, "An invalid set of flags was passed in"},
};

}  // namespace

void ScreenRes::SaveCurrentRes() {
  // A width too large for an Integer cannot be one the game restores.
  old_screen_width_ = ToInteger(modes_.DesktopWidth()).value_or(0);
}

void ScreenRes::ChangeRes(Integer width, Integer height, Integer bits) {
  for (int n = 0;; ++n) {
    const std::optional<DisplayMode> mode = modes_.EnumDisplaySettings(n);
    if (!mode) return;  // no listed mode matches: nothing changes, nothing is shown
    // Depths are compared in their low 16 bits only.
    const bool matches = mode->width == width && mode->height == height &&
                         static_cast<std::uint16_t>(mode->bits_per_pixel) == static_cast<std::uint16_t>(bits);
    if (!matches) continue;
    const int result = modes_.ChangeDisplaySettings(*mode);
    for (const Outcome& outcome : kOutcomes)
      if (outcome.code == result) boxes_.MsgBox(outcome.text, mb::kOkOnly + outcome.style, "");
    return;
  }
}

void ScreenRes::RestoreOriginalRes() {
  // A saved width of 0, left there when the width did not fit an Integer or was never saved,
  // restores nothing.
  if (old_screen_width_ == 800) ChangeRes(800, 600, 16);
  if (old_screen_width_ == 1024) ChangeRes(1024, 768, 16);
}

}  // namespace mc
