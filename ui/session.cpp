/*
 * Starts one session on a backend. The built-in pictures are decoded first, and a failure there
 * ends the session with status 1 before anything is shown. The icon and sounds follow, and a sound
 * that fails is only reported. The session then either plays through RunGame with a hook that sets
 * up the form, records a demo, or replays one, and returns the status together with any replay
 * result.
 */
#include "ui/session.h"

#include <cstdio>
#include <vector>

#include "ui/builtin_pictures.h"
#include "ui/builtin_sounds.h"
#include "ui/run_game.h"

namespace mc {

// Stops at the first picture that fails to decode and passes its error on.
Expected<BuiltinPictures, std::string> LoadBuiltinPictures(Backend& backend) {
  auto title = backend.DecodePicture(builtin::TitlePictureJpeg());
  if (!title) return Fail(title.error());
  auto background = backend.DecodePicture(builtin::ViewBackgroundBmp());
  if (!background) return Fail(background.error());
  BuiltinPictures pictures;
  pictures.title = std::move(*title);
  pictures.view_background = std::move(*background);
  return pictures;
}

SessionResult RunSession(Backend& backend, const Session& session, const PlayerChoices& choices) {
  SessionResult result;
  auto pictures = LoadBuiltinPictures(backend);
  if (!pictures) {
    std::fprintf(stderr, "mazecaster: %s\n", pictures.error().c_str());
    result.status = 1;
    return result;
  }
  backend.SetIcon(builtin::IconPicture());
  // A sound that does not decode leaves its effect silent; the game plays on.
  if (const auto loaded = backend.LoadSounds(builtin::SoundClips()); !loaded)
    std::fprintf(stderr, "mazecaster: %s\n", loaded.error().c_str());

  const Platform& platform = backend.Services();
  switch (session.kind) {
    case SessionKind::kPlay: {
      GameRun run;
      // The captures are references, which holds because RunGame loops until the game ends before
      // it returns, while session and choices are still alive.
      run.attach = [&session, &choices](GForm& form) {
        form.State().Choices = choices;
        if (session.first_game) form.PlayFirst(*session.first_game);
        if (!session.map_key.empty()) form.NameMapKey(session.map_key);
        form.KeepRecords(session.records);
      };
      result.status = RunGame(platform, std::move(*pictures), run);
      break;
    }
    case SessionKind::kRecord:
      result.status = demo::RecordGame(platform, std::move(*pictures), session.demo, choices);
      break;
    case SessionKind::kPlayDemo:
    case SessionKind::kTimeDemo:
      // kPlayDemo passes true (the demo's own pace) and kTimeDemo passes false (as fast as it
      // goes).
      result.replay = demo::ReplayDemo(platform, std::move(*pictures), session.demo,
                                       session.kind == SessionKind::kPlayDemo, backend.BoxesForReplay());
      result.status = result.replay.status;
      break;
  }
  return result;
}

}  // namespace mc
