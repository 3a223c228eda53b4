// Mazecaster in a browser: starts the web platform and hands it the game.
// The page (platform/web/site/page.js) turns its parameters into these
// arguments and fetches any demo into the game's folder first.

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/web/web_platform.h"
#include "ui/builtin_pictures.h"
#include "ui/builtin_sounds.h"
#include "ui/demo/run_demo.h"
#include "ui/run_game.h"

namespace {

// The page's word that the game is over, with the exit status: it shows
// its own screen, since a tab cannot close itself.
EM_JS(void, js_game_over, (int status), { Module.mazecaster.gameOver(status); });
// Puts the files the page fetched (a demo, another set of levels) into the
// game's folder, over the preloaded ones.
EM_JS(void, js_install_page_files, (), { Module.mazecaster.installPageFiles(); });
// A timedemo's result line, for the page to show.
EM_JS(void, js_timedemo_done, (const char* line), { Module.mazecaster.timedemoDone(UTF8ToString(line)); });

struct Session {
  enum class Kind { kPlay, kRecord, kPlayDemo, kTimeDemo } kind = Kind::kPlay;
  std::string demo;
};

bool ParseArguments(int argc, char** argv, mc::WebOptions& options, Session& session) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--fps" && i + 1 < argc) {
      char* end = nullptr;
      const long fps = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || fps < 10 || fps > 1000) {
        std::fprintf(stderr, "mazecaster: fps takes a whole number from 10 to 1000\n");
        return false;
      }
      options.fps = static_cast<int>(fps);
    } else if ((arg == "--record" || arg == "--playdemo" || arg == "--timedemo") && i + 1 < argc) {
      session.kind = arg == "--record"     ? Session::Kind::kRecord
                     : arg == "--playdemo" ? Session::Kind::kPlayDemo
                                           : Session::Kind::kTimeDemo;
      session.demo = argv[++i];
    } else {
      std::fprintf(stderr, "mazecaster: unknown argument %s\n", arg.c_str());
      return false;
    }
  }
  return true;
}

int Run(int argc, char** argv) {
  mc::WebOptions options;
  options.font_path = options.app_path + "/ui-font.ttf";
  Session session;
  if (!ParseArguments(argc, argv, options, session)) return 2;
  // A timedemo measures the game, not the pace, and its frames would only
  // rattle through the sounds.
  if (session.kind == Session::Kind::kTimeDemo) {
    options.fps = 0;
    options.sound = false;
  }

  auto created = mc::WebPlatform::Create(options);
  if (!created) {
    std::fprintf(stderr, "mazecaster: the game cannot start: %s\n", created.error().c_str());
    return 1;
  }
  mc::WebPlatform& web = **created;
  const mc::Platform& platform = web.Services();

  mc::BuiltinPictures pictures;
  auto title = web.DecodePicture(mc::builtin::TitlePictureJpeg());
  auto background = web.DecodePicture(mc::builtin::ViewBackgroundBmp());
  if (!title || !background) {
    std::fprintf(stderr, "mazecaster: %s\n", (!title ? title.error() : background.error()).c_str());
    return 1;
  }
  pictures.title = std::move(*title);
  pictures.view_background = std::move(*background);
  web.LoadSounds(mc::builtin::SoundClips());

  switch (session.kind) {
    case Session::Kind::kRecord:
      return mc::demo::RecordGame(platform, std::move(pictures), session.demo);
    case Session::Kind::kPlayDemo:
      return mc::demo::ReplayDemo(platform, std::move(pictures), session.demo, true).status;
    case Session::Kind::kTimeDemo: {
      const auto result = mc::demo::ReplayDemo(platform, std::move(pictures), session.demo, false);
      if (result.status == 0) js_timedemo_done(mc::demo::TimedemoLine(result).c_str());
      return result.status;
    }
    case Session::Kind::kPlay:
      break;
  }
  return mc::RunGame(platform, std::move(pictures));
}

}  // namespace

int main(int argc, char** argv) {
  js_install_page_files();
  const int status = Run(argc, argv);
  js_game_over(status);
  return status;
}
