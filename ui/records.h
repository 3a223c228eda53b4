#pragma once
// The player's records: for each level, texture set and way of moving, the
// fewest frames from the start to an exit cell. Kept between runs
// (platform/kept_text.h) in a text the player can read:
//
//   [records]
//   3 Real collision-on = 412
//   3 Real collision-off = 380
//   3 Real collision-on sliding = 395
//
// A level from elsewhere than the game's own Levels/ (--levels, the level
// editor's Play) is named by its path instead of its number.
//
// Walls that stop the player, a slide along them and turning with the
// pointer each change what a run can do, so each way of moving has its own
// records. Older files named a record by level and texture set alone
// ("3 Real = 412"), from runs that may have gone through walls or off the
// map: such a record is kept as it was written and read back, but nothing
// is measured against it.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expected.h"
#include "platform/frame_pacer.h"
#include "platform/kept_text.h"

namespace mc {

// A time in frames as a player reads it: seconds at the game's own pace of
// 35 frames a second, to the hundredth (a frame is 0.029 s, so every frame
// still shows), rounded half up: 90 -> "2.57 s".
inline std::string SecondsOf(int frames) {
  const long long hundredths = (static_cast<long long>(frames) * 200 + kDefaultFramesPerSecond) /
                               (2 * kDefaultFramesPerSecond);
  const long long cents = hundredths % 100;
  return std::to_string(hundredths / 100) + "." + (cents < 10 ? "0" : "") + std::to_string(cents) + " s";
}

// A time with its frames beside it: "2.57 s (90 frames)".
inline std::string TimeOf(int frames) {
  return SecondsOf(frames) + " (" + std::to_string(frames) + (frames == 1 ? " frame)" : " frames)");
}

// The end of a level, as the corner of the window tells it.
struct RecordResult {
  int frames = 0;                 // this time
  std::optional<int> best_before;  // the record before this time, if any
  std::string Text() const {
    const std::string now = TimeOf(frames);
    if (!best_before) return now + ", the first time: the record to beat";
    if (frames < *best_before) return now + ": a new record! (it was " + TimeOf(*best_before) + ")";
    return now + " - the record is " + TimeOf(*best_before);
  }
};

// Said at the end of a level that gave no time: the player left the map.
inline constexpr const char* kOffTheMapText = "Off the map: no record";

// What the game asks of the records.
class RecordBook {
 public:
  virtual ~RecordBook() = default;
  // A level was finished in `frames`: compared with the record, which it
  // becomes if it is better, and the records are written at once.
  virtual RecordResult Finished(const std::string& level, int frames) = 0;
};

// How the player moved through a level: each way has its own records.
struct MovingRules {
  bool collision = false;      // walls stop the player
  bool sliding = false;        // a blocked step keeps its free part (only with collision)
  bool mouse_turning = false;  // turns of any size, around the whole circle
};

// The name a level's records go by: its number (the game's own levels) or
// its path, its texture set, then how the player moved.
inline std::string RecordName(int level_number, const std::string& level_path, bool own_level,
                              const std::string& set, const MovingRules& rules) {
  std::string name = (own_level ? std::to_string(level_number) : level_path) + " " + set;
  name += rules.collision ? " collision-on" : " collision-off";
  // Without walls that stop the player there is nothing to slide along.
  if (rules.collision && rules.sliding) name += " sliding";
  if (rules.mouse_turning) name += " mouse-turning";
  return name;
}

// Why the records' text cannot be read: the line that is wrong (0 where the
// text has no lines) and what is wrong with it.
struct RecordsError {
  int line = 0;
  std::string what;
};
using RecordTable = std::map<std::string, int>;

// One record read: [records] level = frames. Why it is not one the game
// wrote, if it is not.
std::optional<std::string> TakeRecord(RecordTable& best, std::string_view section, std::string_view level,
                                      std::string_view frames);
// The records as values to keep, all in the section "records".
std::vector<KeptValue> RecordValues(const RecordTable& best);

// How the records are written down where they are kept.
struct RecordsForm {
  std::function<Expected<RecordTable, RecordsError>(const std::string& text)> read;
  // The text kept now ("" for none) with these records changed or added,
  // every other line as it stands.
  std::function<std::string(const std::string& now, const std::vector<KeptValue>& changes)> write;
};

// The desktop's records file, an INI file.
Expected<RecordTable, RecordsError> ParseRecords(const std::string& text);
std::string RecordsText(const RecordTable& best);
RecordsForm IniRecordsForm();

class Records final : public RecordBook {
 public:
  // Reads the records kept; a text that cannot be read is set aside with a
  // message on stderr, and the game goes on with none.
  // The desktop's file is the default form (the browser has its own).
  explicit Records(KeptText& kept, RecordsForm form = IniRecordsForm());

  RecordResult Finished(const std::string& level, int frames) override;
  std::optional<int> Best(const std::string& level) const;

 private:
  KeptText& kept_;
  RecordsForm form_;
  RecordTable best_;
  bool write_failure_told_ = false;
};

}  // namespace mc
