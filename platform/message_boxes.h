#pragma once
// Modal message boxes: a text, a style of buttons and icon, an answer.

#include <string>

namespace mc {

// What a message box without a title of its own shows as its caption.
inline constexpr const char* kGameName = "Mazecaster";

// Message box styles add up: buttons + icon.
namespace mb {
inline constexpr int kOkOnly = 0;
inline constexpr int kYesNo = 4;
inline constexpr int kStop = 16;
inline constexpr int kQuestion = 32;
inline constexpr int kInformation = 64;
inline constexpr int kButtonsMask = 0x0F;
inline constexpr int kIconMask = 0xF0;

// Answers.
inline constexpr int kOk = 1;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;

// Whether a box of `style` has a button that answers `answer`: OK alone,
// or Yes and No.
inline constexpr bool IsAnswerOf(int style, int answer) {
  return (style & kButtonsMask) == kYesNo ? answer == kYes || answer == kNo : answer == kOk;
}
}  // namespace mb

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Modal: returns the button pressed. An empty title shows the game's name.
  virtual int MsgBox(const std::string& text, int style, const std::string& title) = 0;
};

}  // namespace mc
