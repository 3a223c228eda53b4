#pragma once
// One start-up for every front end: the desktop (main.cpp), the browser
// (web_main.cpp) and the tools' headless game start a backend, then hand it
// here with what the command line asked for.

#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/expected.h"
#include "ui/demo/run_demo.h"
#include "ui/gform.h"

namespace mc {

// What the game is run for.
enum class SessionKind {
  kPlay,      // play
  kRecord,    // play, and write the session to `demo`
  kPlayDemo,  // replay `demo` at its own pace
  kTimeDemo,  // replay `demo` as fast as it goes
};

struct Session {
  SessionKind kind = SessionKind::kPlay;
  std::string demo;
  // A game started at once on this level (the level editor's Play).
  std::optional<FirstGame> first_game;
  // The player's records, kept by a game played (never by a demo recorded
  // or replayed: a demo's levels were not the player's own run); none: not
  // kept.
  RecordBook* records = nullptr;
  // The key that shows the map as the player bound it, for the hint that
  // names it; "" for the game's own.
  std::string map_key = {};
};

struct SessionResult {
  int status = 0;             // the exit status
  demo::ReplayResult replay;  // a replay's frames, time, last view and boxes
};

// The title picture and view background, decoded by the backend.
Expected<BuiltinPictures, std::string> LoadBuiltinPictures(Backend& backend);

// Gives the backend the game's built-in pictures, icon and sounds, then runs
// the session to its end, played with the player's `choices` (a replay
// plays with the demo's instead). What cannot start is said on stderr
// (status 1).
SessionResult RunSession(Backend& backend, const Session& session, const PlayerChoices& choices = {});

}  // namespace mc
