#pragma once
// What the game asks of the machine besides pictures: the keyboard, message
// boxes, the event pump, its one window and the folder it lives in. Each is
// a handful of verbs, with a backend for players (sdl/) and one for tests,
// demos and benchmarks (scripted/).

#include <cstdint>
#include <string>

#include "platform/picture.h"

namespace mc {

class Surface;

// Virtual key codes, as the keyboard reports them to the window.
namespace vk {
inline constexpr int kEscape = 27;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kC = 67;
inline constexpr int kS = 83;
}  // namespace vk

// A held key's state word is negative, so this bit is set.
inline constexpr std::uint16_t kKeyHeldBit = 0x1000;

class KeyState {
 public:
  virtual ~KeyState() = default;
  // The 16-bit state word of one key; held keys have kKeyHeldBit set.
  virtual std::int16_t GetKeyState(int virtualKey) = 0;
};

inline bool IsKeyHeld(KeyState& keys, int virtualKey) {
  return (static_cast<std::uint16_t>(keys.GetKeyState(virtualKey)) & kKeyHeldBit) != 0;
}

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
}  // namespace mb

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Modal: returns the button pressed. An empty title shows the game's name.
  virtual int MsgBox(const std::string& text, int style, const std::string& title) = 0;
};

class EventPump {
 public:
  virtual ~EventPump() = default;
  // Runs every pending event's handler before it returns. Handlers may pump
  // again, so calls nest.
  virtual void DoEvents() = 0;
  // Waits until something happens, then handles it: the window's own loop
  // between games.
  virtual void WaitEvents() = 0;
};

class AppFolder {
 public:
  virtual ~AppFolder() = default;
  // The folder holding the game, without a trailing separator.
  virtual std::string AppPath() const = 0;
  // The user's own folder for the game's files (made when missing), for
  // what cannot be written beside an installed game; empty when there is none.
  virtual std::string UserDataPath() const = 0;
};

}  // namespace mc
