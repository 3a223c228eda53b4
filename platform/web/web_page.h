#pragma once
// The page around the game, as the web backend sees it: the events its
// listeners queued, the canvas, the clock, and handing control back to the
// browser. The JavaScript half is platform/web/site/page.js.

#include <cstdint>
#include <span>
#include <optional>
#include <string>
#include <vector>

#include "platform/expected.h"
#include "platform/kept_text.h"

namespace mc::web {

enum class EventKind {
  kNone = 0,
  kKeyDown = 1,
  kKeyUp = 2,
  kMouseDown = 3,
  kMouseUp = 4,
  kKeysLost = 5,
  kPadButton = 6,
  kPadStick = 7,
  kPointerMove = 8,
  kRightStick = 9,
  kMuteToggled = 10,
};

// One queued event: a key (virtual key code, shift) or a mouse button (the
// position in the 640 x 480 window's pixels). kKeysLost: the page lost the
// keyboard, and every key counts as released. kPadButton: a gamepad's
// button (its standard-mapping index) went down (b 1) or up (b 0);
// kPadStick: the left stick went past its dead zone (b 1) or came back
// (b 0) in a direction (0 up, 1 down, 2 left, 3 right). kPointerMove: the
// locked pointer moved sideways by a CSS pixels. kRightStick: a pad's right
// stick now stands a thousandths of the way sideways (-1000 to 1000).
// kMuteToggled: the page's Sound button, the same mute as the key's.
struct PageEvent {
  EventKind kind = EventKind::kNone;
  int a = 0;
  int b = 0;
};

// The oldest queued event, taken off the queue; kNone when there is none.
PageEvent NextEvent();
bool EventsQueued();
// Hands control to the browser until an event is queued or `ms` have passed
// (at once, when one is queued already).
void WaitForEvent(int ms);
// Hands control to the browser for as short a moment as it can, to paint
// and to run the listeners.
void HandBack();
// Hands control to the browser for `ms`.
void Sleep(int ms);
// Hands control to the browser until its next refresh of the page
// (requestAnimationFrame), or a tenth of a second in a tab that is not
// painted; the page's clock then, in milliseconds.
double WaitForRefresh();
// Hands control back, as HandBack does, when the browser has not had it for
// `budget_ms`.
void HandBackWhenDue(double budget_ms);
// Milliseconds on the page's clock.
double NowMs();
// The tab is in the background (the game pauses).
bool PageHidden();
// Draws RGBA pixels on the canvas.
void ShowFrame(const std::uint8_t* rgba, int width, int height);
// Draws `width` x `height` RGBA pixels enlarged by whole pixels to fill the
// canvas, `shown_width` x `shown_height`.
void ShowEnlarged(const std::uint8_t* rgba, int width, int height, int shown_width, int shown_height);
// The line above the canvas: the window's caption, or a box's title.
void SetCaption(const std::string& caption);
// Offers bytes as a file for the player to download.
void OfferDownload(const std::string& name, std::span<const std::uint8_t> bytes);
// The screen's width in pixels.
int ScreenWidth();
// How far, as a share of the way, a pad's stick is pushed before the page
// reports it (kPadStick).
void SetStickDeadZone(double share);
// Takes the pointer (the page's pointer lock) or lets it go. The browser
// locks it only while it handles the player's key or click, so the page
// takes it at the next one.
void HoldPointer(bool held);

// The page's local storage: the text under `key`, none when there is none;
// why the browser refused (private browsing, storage turned off).
Expected<std::optional<std::string>, std::string> ReadStored(const std::string& key);
// Why the browser refused (a full quota), if it did.
Expected<void, std::string> Store(const std::string& key, const std::string& text);
// The key the records of the page's levels are kept under; "" when they
// are kept nowhere (the editor's Play).
std::string RecordsKey();
// Moves the text under `key` to `to`, leaving none under `key`.
Expected<void, std::string> MoveStored(const std::string& key, const std::string& to);

// A JSON object's values, read by the browser's own JSON: its names and
// values, and one section deep the names and values of objects in it
// ({"volume": 70, "keys": {"walk": "Up, W"}}); what is no value (an array,
// null, an object deeper) is told in `problems` and skipped.
struct JsonValues {
  std::vector<KeptValue> values;
  std::vector<std::string> problems;
};
// Why the text is no JSON object at all, if it is not.
Expected<JsonValues, std::string> ValuesOfJson(const std::string& json);
// The JSON object of these values: true, false and whole numbers as JSON's
// own, the rest as strings.
std::string JsonOfValues(const std::vector<KeptValue>& values);

}  // namespace mc::web
