// The game's side of the page's settings panel (page.js): what the panel
// offers, and its values checked by the game's own reading of the settings,
// so that the panel refuses exactly what the game would skip, with the
// game's own reasons. Called from the page between the game's frames; none
// of it waits.

#include <emscripten.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/key_bindings.h"
#include "platform/web/web_page.h"
#include "ui/setting_table.h"
#include "ui/settings.h"

namespace {

// The page hands its question over as a text, and takes the answer back
// the same way. These are called while the game waits for the browser:
// the page calls the game's functions as they are, since emscripten's own
// wrappers take any call made during such a wait for one that waits.
EM_JS(int, js_panel_asked_size, (), { return lengthBytesUTF8(Module.mazecaster.panel.asked) + 1; });
EM_JS(void, js_panel_take_asked, (char* buffer, int size), {
  stringToUTF8(Module.mazecaster.panel.asked, buffer, size);
});
EM_JS(void, js_panel_answer, (const char* text), { Module.mazecaster.panel.answer = UTF8ToString(text); });

std::string Asked() {
  std::string text(static_cast<std::size_t>(js_panel_asked_size()), '\0');
  js_panel_take_asked(text.data(), static_cast<int>(text.size()));
  text.resize(text.size() - 1);
  return text;
}

void Answer(const std::vector<mc::KeptValue>& values) { js_panel_answer(mc::web::JsonOfValues(values).c_str()); }

}  // namespace

extern "C" {

// The settings the page shows or takes from its address, from the game's
// table, so that the page keeps no list of its own: {"smooth": {"kind":
// "flag", "default": true, "group": "Motion", "label": "Smooth motion",
// "note": ..., "page": true, "address": true}, "volume": {..., "step": 10}}.
EMSCRIPTEN_KEEPALIVE void mazecaster_setting_rows() {
  std::vector<mc::KeptValue> rows;
  for (const mc::SettingRow& row : mc::SettingRows()) {
    if (!(row.from & (mc::kFromPage | mc::kFromAddress))) continue;
    const std::string name(row.name);
    const auto field = [&](const char* key, std::string_view value) { rows.push_back({name, key, std::string(value)}); };
    field("kind", row.kind == mc::SettingKind::kFlag ? "flag" : row.kind == mc::SettingKind::kPercent ? "percent" : "value");
    field("default", row.fallback);
    field("page", (row.from & mc::kFromPage) ? "true" : "false");
    field("address", (row.from & mc::kFromAddress) ? "true" : "false");
    if (!row.group.empty()) field("group", row.group);
    if (!row.label.empty()) field("label", row.label);
    if (!row.note.empty()) field("note", row.note);
    if (row.kind == mc::SettingKind::kPercent) field("step", std::to_string(100 / row.hi));
  }
  Answer(rows);
}

// Every action and its default keys, in the table's order, as the settings
// write them: {"walk": "Up", ..., "volume-up": "=, Keypad +"}.
EMSCRIPTEN_KEEPALIVE void mazecaster_key_defaults() {
  std::vector<mc::KeptValue> rows;
  for (const mc::ActionRow& row : mc::kActionRows) rows.push_back({"", row.name, row.defaults});
  Answer(rows);
}

// The panel's settings, as JSON in the form they are kept, checked:
// {"problems": {"keys.walk": why, "volume": why}, "kept": the JSON to keep}.
// What is no value, or a text that is no JSON object at all, is told under
// the name "". What is kept is what passed, written as the game writes it.
EMSCRIPTEN_KEEPALIVE void mazecaster_check_settings() {
  std::vector<mc::KeptValue> told;
  const auto values = mc::web::ValuesOfJson(Asked());
  mc::CheckedSettings checked;
  // What belongs to no one field is told as one.
  std::string unplaced;
  if (!values) {
    unplaced = "cannot read the settings: " + values.error();
  } else {
    for (const std::string& problem : values->problems) unplaced += (unplaced.empty() ? "" : "; ") + problem;
    checked = mc::CheckFormValues(values->values);
  }
  if (!unplaced.empty()) told.push_back({"problems", "", unplaced});
  for (const mc::SettingProblem& p : checked.problems)
    told.push_back({"problems", (p.section.empty() ? "" : p.section + ".") + p.name, p.why});
  told.push_back({"", "kept", mc::web::JsonOfValues(mc::SettingValues(checked.settings))});
  Answer(told);
}

}  // extern "C"
