#pragma once
// The machine as the game sees it: one of each service. A backend that
// starts (sdl/ for players, scripted/ for tests, tools and benchmarks) owns
// the services and hands out this set of references to them.

#include <type_traits>

#include "platform/app_folder.h"
#include "platform/display_modes.h"
#include "platform/event_pump.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "platform/message_boxes.h"
#include "platform/picture_files.h"
#include "platform/presenter.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace mc {

struct Platform {
  Window& window;
  EventPump& pump;
  KeyState& keys;
  MessageBoxes& boxes;
  AppFolder& folder;
  PictureFiles& files;
  DisplayModes& modes;
  const Font& font;
  Sound& sound;
  // How the frames reach the window's screen.
  Presenter& presenter;

  // The same machine with one service swapped: `replacement` stands in for
  // every service whose interface it implements, the others stay. A demo
  // recorder or player wraps a service; a headless tool takes the real
  // files instead of the scripted ones.
  template <typename Service>
  Platform With(Service& replacement) const {
    auto pick = [&replacement]<typename Interface>(Interface& current) -> Interface& {
      if constexpr (std::is_base_of_v<Interface, Service>) {
        return replacement;
      } else {
        return current;
      }
    };
    return Platform{pick(window), pick(pump),  pick(keys), pick(boxes), pick(folder),
                    pick(files),  pick(modes), pick(font), pick(sound), pick(presenter)};
  }
};

}  // namespace mc
