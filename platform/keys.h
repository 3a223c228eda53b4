#pragma once
// The keyboard as the game sees it: virtual key codes, and the state word
// that polling a key answers.

#include <cstdint>

namespace mc {

// Virtual key codes, as the keyboard reports them to the window: letters and
// digits are their upper-case characters, the rest as the desktop numbers
// them.
namespace vk {
inline constexpr int kBack = 8;
inline constexpr int kTab = 9;
inline constexpr int kReturn = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kMenu = 18;  // Alt
inline constexpr int kPause = 19;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPrior = 33;  // Page Up
inline constexpr int kNext = 34;   // Page Down
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kCapital = 20;  // Caps Lock
inline constexpr int kSnapshot = 44;  // Print Screen
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int k0 = '0';  // '0' to '9' follow in order
inline constexpr int kA = 'A';  // 'A' to 'Z' follow in order
inline constexpr int kC = 'C';
inline constexpr int kM = 'M';
inline constexpr int kN = 'N';
inline constexpr int kS = 'S';
inline constexpr int kY = 'Y';
// From here on with F1 to F12, keys the game itself never had a use for
// (the keypad, punctuation), which a player may bind.
inline constexpr int kLeftWindows = 91;  // SDL's Left GUI
inline constexpr int kRightWindows = 92;
inline constexpr int kApps = 93;  // the menu key
inline constexpr int kNumpad0 = 96;  // Keypad 0 to 9 follow in order
inline constexpr int kMultiply = 106;
inline constexpr int kAdd = 107;  // Keypad +
inline constexpr int kSubtract = 109;  // Keypad -
inline constexpr int kDecimal = 110;
inline constexpr int kDivide = 111;
inline constexpr int kF1 = 112;  // F1 to F24 follow in order
inline constexpr int kFunctionKeys = 24;
inline constexpr int kNumLock = 144;
inline constexpr int kScroll = 145;
inline constexpr int kOemSemicolon = 186;
inline constexpr int kOemPlus = 187;  // the = and + key
inline constexpr int kOemComma = 188;
inline constexpr int kOemMinus = 189;
inline constexpr int kOemPeriod = 190;
inline constexpr int kOemSlash = 191;
inline constexpr int kOemBackquote = 192;
inline constexpr int kOemOpenBracket = 219;
inline constexpr int kOemBackslash = 220;
inline constexpr int kOemCloseBracket = 221;
inline constexpr int kOemQuote = 222;
}  // namespace vk

// A held key's state word is negative, so this bit is set.
inline constexpr std::uint16_t kKeyHeldBit = 0x1000;
// What polling a key that is down answers: the sign bit set, and with it
// every bit the game might test.
inline constexpr std::int16_t kHeldKeyWord = static_cast<std::int16_t>(0xFF80);

class KeyState {
 public:
  virtual ~KeyState() = default;
  // The 16-bit state word of one key; held keys have kKeyHeldBit set.
  virtual std::int16_t GetKeyState(int virtualKey) = 0;
  // The whole angle units the captured pointer and a pad's right stick
  // turned the player since the last poll (positive as the Right key
  // turns), within one circle either way; the fractions stay for the next.
  // Polled once a frame, and only by a player who chose mouse turning.
  virtual int PollTurn() { return 0; }
};

inline bool IsKeyHeld(KeyState& keys, int virtualKey) {
  return (static_cast<std::uint16_t>(keys.GetKeyState(virtualKey)) & kKeyHeldBit) != 0;
}

}  // namespace mc
