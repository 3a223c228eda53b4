/*
 * The C++ side of the page's bridge: each function runs a small JavaScript body on
 * Module.mazecaster through Emscripten's EM_JS and EM_ASYNC_JS. Every call that hands control to
 * the browser stamps handed_back_at, which HandBackWhenDue compares with the clock. Storage and
 * JSON calls answer with a number and leave their text in the page's pending string, which
 * TakePending copies out and clears, so it is read after the call and before the next one.
 */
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

// EM_ASYNC_JS suspends the C++ stack while the awaited promise runs, so the browser runs its
// listeners and paints before control returns.
EM_ASYNC_JS(void, js_wait_for_event, (int ms), {
  await Module.mazecaster.waitForEvent(ms);
});

EM_ASYNC_JS(void, js_hand_back, (), {
  await Module.mazecaster.handBack();
});

EM_ASYNC_JS(void, js_sleep, (int ms), {
  await Module.mazecaster.sleep(ms);
});

// The value the awaited promise resolves with comes back as the call's result.
EM_ASYNC_JS(double, js_wait_for_refresh, (), {
  return await Module.mazecaster.nextRefresh();
});

EM_JS(int, js_page_hidden, (), { return document.hidden ? 1 : 0; });

// subarray is a view into the module's memory, not a copy: width * height * 4 bytes, e.g. 640 x
// 480 gives 1,228,800.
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

// slice copies the bytes, so the page keeps them after the span's memory is reused.
EM_JS(void, js_offer_download, (const char* name, const std::uint8_t* bytes, int size), {
  Module.mazecaster.offerDownload(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});

// When the browser last had control. The page is one per program.
double handed_back_at = 0;

// The "| 0" turns a missing screen or width into 0 and forces an integer.
EM_JS(int, js_screen_width, (), { return (window.screen && window.screen.width) | 0; });

EM_JS(void, js_set_stick_dead_zone, (double share), { Module.mazecaster.pads.stickDeadZone = share; });

EM_JS(void, js_hold_pointer, (int held), { Module.mazecaster.pointer.hold(held !== 0); });

// The page's local storage and JSON (page.js's `kept`): each call answers
// with a number and leaves any text for the game in `pending`.
EM_JS(int, js_kept_read, (const char* key), { return Module.mazecaster.kept.read(UTF8ToString(key)); });
EM_JS(int, js_kept_write, (const char* key, const char* text), {
  return Module.mazecaster.kept.write(UTF8ToString(key), UTF8ToString(text));
});
EM_JS(int, js_kept_move, (const char* key, const char* to), {
  return Module.mazecaster.kept.move(UTF8ToString(key), UTF8ToString(to));
});
EM_JS(int, js_kept_values, (const char* json), { return Module.mazecaster.kept.values(UTF8ToString(json)); });
EM_JS(int, js_kept_json, (const char* encoded), { return Module.mazecaster.kept.json(UTF8ToString(encoded)); });
EM_JS(int, js_kept_records_key, (), { return Module.mazecaster.kept.takeRecordsKey(); });
// One more than the UTF-8 byte count, for the terminating zero stringToUTF8 writes.
EM_JS(int, js_kept_pending_size, (), { return lengthBytesUTF8(Module.mazecaster.kept.pending) + 1; });
EM_JS(void, js_kept_take_pending, (char* buffer, int size), {
  stringToUTF8(Module.mazecaster.kept.pending, buffer, size);
  Module.mazecaster.kept.pending = "";
});

// With pending "abc": a buffer of 4 zeros, stringToUTF8 writes abc and a zero, and the resize
// leaves 3 characters.
std::string TakePending() {
  std::string text(static_cast<std::size_t>(js_kept_pending_size()), '\0');
  js_kept_take_pending(text.data(), static_cast<int>(text.size()));
  text.resize(text.size() - 1);  // the terminating zero
  return text;
}

// The values as the page trades them: fields ended by \x1f, values by \x1e.
constexpr char kFieldEnd = '\x1f';
constexpr char kValueEnd = '\x1e';

// Each part is ended by its mark, so a trailing mark adds no empty last part, while an empty part
// between two marks is kept: "a|b|" gives a, b and "a||b" gives a, "", b (| standing for the
// mark).
std::vector<std::string> Split(const std::string& text, char end) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at = text.find(end); at != std::string::npos; at = text.find(end, from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  if (from < text.size()) parts.push_back(text.substr(from));
  return parts;
}

}  // namespace

// The kind comes back as the return value and the two fields through the buffer; an empty queue
// returns 0 and leaves both fields 0, which is kNone.
PageEvent NextEvent() {
  int fields[2] = {0, 0};
  const int kind = js_next_event(fields);
  return {static_cast<EventKind>(kind), fields[0], fields[1]};
}

bool EventsQueued() { return js_events_queued() != 0; }
// The stamp is taken after the await returns, so the budget counts from when the browser gave
// control back.
void WaitForEvent(int ms) {
  js_wait_for_event(ms);
  handed_back_at = NowMs();
}

void HandBack() {
  js_hand_back();
  handed_back_at = NowMs();
}

void Sleep(int ms) {
  js_sleep(ms);
  handed_back_at = NowMs();
}

double WaitForRefresh() {
  const double at = js_wait_for_refresh();
  handed_back_at = NowMs();
  return at;
}

// With a budget of 8 and a stamp at 100 ms, a call at 107.9 does nothing; one at 108 hands back
// and stamps again.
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

// Negative means refused, with the reason pending; zero means no item and takes nothing; positive
// means the text is pending.
Expected<std::optional<std::string>, std::string> ReadStored(const std::string& key) {
  const int found = js_kept_read(key.c_str());
  if (found < 0) return Fail(TakePending());
  if (found == 0) return std::optional<std::string>();
  return std::optional<std::string>(TakePending());
}

Expected<void, std::string> Store(const std::string& key, const std::string& text) {
  if (js_kept_write(key.c_str(), text.c_str()) < 0) return Fail(TakePending());
  return {};
}

// The call's number is not looked at; the key is read from pending.
std::string RecordsKey() {
  js_kept_records_key();
  return TakePending();
}

Expected<void, std::string> MoveStored(const std::string& key, const std::string& to) {
  if (js_kept_move(key.c_str(), to.c_str()) < 0) return Fail(TakePending());
  return {};
}

// Each value's fields are "v", section, name and value; parts with fewer than four fields are
// skipped, and any other first field adds its second field as a problem.
Expected<JsonValues, std::string> ValuesOfJson(const std::string& json) {
  if (js_kept_values(json.c_str()) < 0) return Fail(TakePending());
  JsonValues read;
  for (const std::string& value : Split(TakePending(), kValueEnd)) {
    const std::vector<std::string> fields = Split(value, kFieldEnd);
    if (fields.size() < 4) continue;
    if (fields[0] == "v") read.values.push_back({fields[1], fields[2], fields[3]});
    else read.problems.push_back(fields[1]);
  }
  return read;
}

// Encodes as ValuesOfJson decodes: section s, name volume, value 70 becomes v, s, volume, 70, each
// ended by \x1f, then \x1e; the page's JSON text comes back in pending.
std::string JsonOfValues(const std::vector<KeptValue>& values) {
  std::string encoded;
  for (const KeptValue& v : values)
    encoded += std::string("v") + kFieldEnd + v.section + kFieldEnd + v.name + kFieldEnd + v.value + kFieldEnd + kValueEnd;
  js_kept_json(encoded.c_str());
  return TakePending();
}

}  // namespace mc::web
