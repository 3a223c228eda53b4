#include "platform/web/web_page.h"

#include <emscripten.h>

namespace mc::web {

namespace {

// Each call takes the page's event queue, `Module.mazecaster`, which the
// listeners fill (page.js).
EM_JS(int, js_next_event, (int* fields), {
  const e = Module.mazecaster.events.shift();
  if (!e) return 0;
  HEAP32[(fields >> 2)] = e[1];
  HEAP32[(fields >> 2) + 1] = e[2];
  return e[0];
});

EM_JS(int, js_events_queued, (), { return Module.mazecaster.events.length; });

EM_ASYNC_JS(void, js_wait_for_event, (int ms), {
  await Module.mazecaster.waitForEvent(ms);
});

EM_ASYNC_JS(void, js_hand_back, (), {
  await Module.mazecaster.handBack();
});

EM_JS(int, js_page_hidden, (), { return document.hidden ? 1 : 0; });

EM_JS(void, js_show_frame, (const std::uint8_t* rgba, int width, int height), {
  Module.mazecaster.showFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

EM_JS(void, js_show_enlarged, (const std::uint8_t* rgba, int width, int height, int shown_width, int shown_height), {
  Module.mazecaster.showEnlarged(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, shown_width,
                                 shown_height);
});

EM_JS(void, js_set_caption, (const char* caption), {
  Module.mazecaster.setCaption(UTF8ToString(caption));
});

EM_JS(void, js_offer_download, (const char* name, const std::uint8_t* bytes, int size), {
  Module.mazecaster.offerDownload(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});

// When the browser last had control. The page is one per program.
double handed_back_at = 0;

EM_JS(int, js_screen_width, (), { return (window.screen && window.screen.width) | 0; });

EM_JS(void, js_set_stick_dead_zone, (double share), { Module.mazecaster.pads.stickDeadZone = share; });

EM_JS(void, js_hold_pointer, (int held), { Module.mazecaster.pointer.hold(held !== 0); });

}  // namespace

PageEvent NextEvent() {
  int fields[2] = {0, 0};
  const int kind = js_next_event(fields);
  return {static_cast<EventKind>(kind), fields[0], fields[1]};
}

bool EventsQueued() { return js_events_queued() != 0; }
void WaitForEvent(int ms) {
  js_wait_for_event(ms);
  handed_back_at = NowMs();
}

void HandBack() {
  js_hand_back();
  handed_back_at = NowMs();
}

void Sleep(int ms) {
  emscripten_sleep(static_cast<unsigned>(ms));
  handed_back_at = NowMs();
}

void HandBackWhenDue(double budget_ms) {
  if (NowMs() - handed_back_at >= budget_ms) HandBack();
}

double NowMs() { return emscripten_get_now(); }
bool PageHidden() { return js_page_hidden() != 0; }
void ShowFrame(const std::uint8_t* rgba, int width, int height) { js_show_frame(rgba, width, height); }
void ShowEnlarged(const std::uint8_t* rgba, int width, int height, int shown_width, int shown_height) {
  js_show_enlarged(rgba, width, height, shown_width, shown_height);
}
void SetCaption(const std::string& caption) { js_set_caption(caption.c_str()); }
void OfferDownload(const std::string& name, std::span<const std::uint8_t> bytes) {
  js_offer_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}
int ScreenWidth() { return js_screen_width(); }
void SetStickDeadZone(double share) { js_set_stick_dead_zone(share); }
void HoldPointer(bool held) { js_hold_pointer(held ? 1 : 0); }

}  // namespace mc::web
