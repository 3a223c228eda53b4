#pragma once
// The game run with a demo: recorded as it is played, or replayed from one.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/replay_boxes.h"
#include "ui/gform.h"

namespace mc::demo {

// Plays as usual and writes the session to `path` as it goes. The exit
// status is the game's, or 1 when the demo cannot be written: said on
// stderr when it cannot be made, and in a box when a write fails during
// the session, which goes on only if the player says so.
// The game is played with `choices`, which the demo keeps.
int RecordGame(const Platform& platform, BuiltinPictures pictures, const std::string& path,
               const PlayerChoices& choices = {});

struct ReplayResult {
  int status = 0;        // 0 when the demo played to its end
  long frames = 0;       // frames presented
  double seconds = 0;    // from start-up to the end
  std::uint32_t view_crc = 0;  // CRC-32 of the last view
  std::string error;     // why not, when the status is 1
  std::vector<std::string> box_titles;  // the boxes the game showed, in order
};

// Replays the demo at `path`; `paced` waits as the session did (the frames
// keep the window's own pace), otherwise as fast as it goes. A demo that
// cannot be read, or that the game departs from, is said on stderr (and,
// paced, in a box) and gives status 1.
// `boxes`, when given, shows a paced replay's boxes as they stood.
ReplayResult ReplayDemo(const Platform& platform, BuiltinPictures pictures, const std::string& path, bool paced,
                        ReplayBoxes* boxes = nullptr);

// What --timedemo prints: "N frames, S seconds, F fps, last view CRC-32 X".
std::string TimedemoLine(const ReplayResult& result);

}  // namespace mc::demo
