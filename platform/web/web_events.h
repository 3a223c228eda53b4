#pragma once
// The page's queued events (web_page.h) as the input queue's: the whole of
// the browser's translation, apart from the pads' sticks, which only hold
// arrows and turn (WebPads keeps them).

#include <optional>

#include "platform/input_event.h"
#include "platform/web/web_page.h"

namespace mc {

std::optional<InputEvent> ToInputEvent(const web::PageEvent& event);

}  // namespace mc
