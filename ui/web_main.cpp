// Mazecaster in a browser: reads the page's arguments, starts the web
// platform and runs the session on it.
// The page (platform/web/site/page.js) turns its parameters into these
// arguments and fetches any demo into the game's folder first.

#include <emscripten.h>

#include <cstdio>
#include <optional>

#include "platform/web/web_kept_text.h"
#include "platform/web/web_page.h"
#include "platform/web/web_platform.h"
#include "ui/command_line.h"
#include "ui/records.h"
#include "ui/session.h"
#include "ui/settings.h"
#include "ui/web_forms.h"

namespace {

// The page's word that the game is over, with the exit status: it shows
// its own screen, since a tab cannot close itself.
EM_JS(void, js_game_over, (int status), { Module.mazecaster.gameOver(status); });
// Puts the files the page fetched (a demo, another set of levels) into the
// game's folder, over the preloaded ones.
EM_JS(void, js_install_page_files, (), { Module.mazecaster.installPageFiles(); });
// Whether the game's sound is muted, for the page's Sound button to say.
EM_JS(void, js_show_muted, (int muted), { Module.mazecaster.audio.setMuted(!!muted); });
// A timedemo's result line, for the page to show.
EM_JS(void, js_timedemo_done, (const char* line), { Module.mazecaster.timedemoDone(UTF8ToString(line)); });

int Run(int argc, char** argv) {
  auto line = mc::ParseCommandLine(argc, argv, mc::FrontEnd::kBrowser);
  if (!line) return line.error().status;
  // The player's settings from the page's local storage, under the page's
  // parameters. Full screen and the window are the page's own.
  const std::string records_key = mc::web::RecordsKey();
  mc::WebKeptText kept(records_key);
  mc::SettingsKeeper settings(kept, mc::JsonSettingsForm());
  const mc::StartOptions run = mc::Combine(settings.FromFile(), *line);
  line->session.map_key = mc::MapKeyName(settings.Bindings());
  mc::WebOptions options;
  options.font_path = options.app_path + "/ui-font.ttf";
  options.fps = run.fps;
  options.smooth = run.smooth;
  options.bindings = settings.Bindings();
  options.volume = run.Volume();
  // The page's Sound button shows the one mute there is, the game's.
  js_show_muted(run.mute);
  options.chose = [&settings](const mc::PlayerChoice& choice) {
    settings.Chose(choice);
    if (choice.mute) js_show_muted(*choice.mute);
  };
  // A timedemo measures the game, not the pace, and its frames would only
  // rattle through the sounds.
  if (line->session.kind == mc::SessionKind::kTimeDemo) {
    options.fps = 0;
    options.sound = false;
  }

  auto created = mc::WebPlatform::Create(options);
  if (!created) {
    std::fprintf(stderr, "mazecaster: the game cannot start: %s\n", created.error().c_str());
    return 1;
  }
  // A recorded or replayed session sets no records.
  std::optional<mc::Records> records;
  if (line->session.kind == mc::SessionKind::kPlay && !records_key.empty())
    line->session.records = &records.emplace(kept, mc::JsonRecordsForm());
  const mc::SessionResult result = mc::RunSession(**created, line->session, run.choices);
  if (line->session.kind == mc::SessionKind::kTimeDemo && result.status == 0)
    js_timedemo_done(mc::demo::TimedemoLine(result.replay).c_str());
  return result.status;
}

}  // namespace

int main(int argc, char** argv) {
  js_install_page_files();
  const int status = Run(argc, argv);
  js_game_over(status);
  return status;
}
