#pragma once
// The player's records: for each level and texture set, the fewest frames
// from the start to the exit. Kept between runs (platform/kept_text.h) in
// a text the player can read:
//
//   [records]
//   3 Real = 412
//
// A level from elsewhere than the game's own Levels/ (--levels, the level
// editor's Play) is named by its path instead of its number.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expected.h"
#include "platform/kept_text.h"

namespace mc {

// The end of a level, as the corner of the window tells it.
struct RecordResult {
  int frames = 0;                 // this time
  std::optional<int> best_before;  // the record before this time, if any
  std::string Text() const {
    const std::string now = std::to_string(frames) + " frames";
    if (!best_before) return now + ", the first time: the record to beat";
    if (frames < *best_before) return now + ": a new record! (it was " + std::to_string(*best_before) + ")";
    return now + " - the record is " + std::to_string(*best_before);
  }
};

// What the game asks of the records.
class RecordBook {
 public:
  virtual ~RecordBook() = default;
  // A level was finished in `frames`: compared with the record, which it
  // becomes if it is better, and the records are written at once.
  virtual RecordResult Finished(const std::string& level, int frames) = 0;
};

// The name a level's records go by: its number and texture set for the
// game's own levels, else its path and texture set.
inline std::string RecordName(int level_number, const std::string& level_path, bool own_level,
                              const std::string& set) {
  return (own_level ? std::to_string(level_number) : level_path) + " " + set;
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
