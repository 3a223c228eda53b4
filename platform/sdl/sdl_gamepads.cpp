#include "platform/sdl/sdl_gamepads.h"

#include <algorithm>
#include <cmath>

#include "platform/keys.h"

namespace mc {

namespace {

// The d-pad button and the left stick's axis and side that hold an arrow.
// SDL's stick axes grow rightwards and downwards.
struct ArrowOnPad {
  int virtual_key;
  SDL_GameControllerButton dpad;
  SDL_GameControllerAxis axis;
  int side;  // -1 or +1
};

constexpr ArrowOnPad kArrows[] = {
    {vk::kUp, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_AXIS_LEFTY, -1},
    {vk::kDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_AXIS_LEFTY, +1},
    {vk::kLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_AXIS_LEFTX, -1},
    {vk::kRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_AXIS_LEFTX, +1},
};

bool PushedPastDeadZone(SDL_GameController* pad, SDL_GameControllerAxis axis, int side) {
  const int value = SDL_GameControllerGetAxis(pad, axis);
  return side < 0 ? value <= -kStickDeadZone : value >= kStickDeadZone;
}

}  // namespace

std::optional<PadButton> ToPadButton(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::kA;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::kB;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::kX;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::kY;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::kBack;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::kStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::kLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::kRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::kDpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::kDpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::kDpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::kDpadRight;
    default: return std::nullopt;
  }
}

SdlGamepads::~SdlGamepads() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

void SdlGamepads::Track(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    // The same pad can be reported twice (present at start, and added);
    // SDL then hands back the one already open.
    SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
    if (!pad) return;  // gone again already, or not a pad SDL can map
    if (std::find(pads_.begin(), pads_.end(), pad) != pads_.end()) {
      SDL_GameControllerClose(pad);  // the second open's reference
      return;
    }
    pads_.push_back(pad);
  } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which);
    const auto at = std::find(pads_.begin(), pads_.end(), pad);
    if (pad == nullptr || at == pads_.end()) return;
    pads_.erase(at);
    SDL_GameControllerClose(pad);
  }
}

bool SdlGamepads::HoldsArrow(int virtualKey) const {
  const auto arrow = std::find_if(std::begin(kArrows), std::end(kArrows),
                                  [&](const ArrowOnPad& a) { return a.virtual_key == virtualKey; });
  if (arrow == std::end(kArrows)) return false;
  return std::any_of(pads_.begin(), pads_.end(), [&](SDL_GameController* pad) {
    return SDL_GameControllerGetButton(pad, arrow->dpad) || PushedPastDeadZone(pad, arrow->axis, arrow->side);
  });
}

double SdlGamepads::RightStickShare() const {
  double furthest = 0.0;
  for (SDL_GameController* pad : pads_) {
    // SDL's axes run from -32768 to 32767: both ends are a full push.
    const double share = std::clamp(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX) / 32767.0, -1.0, 1.0);
    if (std::abs(share) > std::abs(furthest)) furthest = share;
  }
  return furthest;
}

}  // namespace mc
