#pragma once
// A demo tap stands between the game and one of its services. Recording,
// it passes each call on and writes down what the service answered;
// replaying, it answers from the demo instead. Each tap keeps its two
// sides together (events_tap, keys_tap, boxes_tap, files_tap, modes_tap)
// and sees the demo only through one of these two small interfaces, so
// the recorder and the player are no more than their lists of taps.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "ui/demo/demo_file.h"

namespace mc::demo {

// What a recording tap needs of the demo: a record to write.
class DemoOut {
 public:
  virtual ~DemoOut() = default;
  virtual void Write(const Record& record) = 0;
  // After a pump call: whether the game is to end there, because the
  // demo could not be written and the player chose not to play on. Asked
  // once; true at most once.
  virtual bool EndWanted() = 0;
};

// How long each wait and box stood, as a recording writes it: the time it
// took, or a fixed time, so that a demo made without a player comes out
// the same each time and still gives a watcher a moment at each screen.
class WaitClock {
 public:
  using Clock = std::chrono::steady_clock;
  explicit WaitClock(std::optional<long> fixed_ms) : fixed_ms_(fixed_ms) {}
  long MillisecondsSince(Clock::time_point start) const;

 private:
  std::optional<long> fixed_ms_;
};

// What a replaying tap needs of the demo: the next record, and a way to
// stop where the game departs from it.
class DemoFeed {
 public:
  virtual ~DemoFeed() = default;
  // The next record; where the demo has none, the replay departs, saying
  // the game did `wanted`.
  virtual Entry Next(const std::string& wanted) = 0;
  // Stops the replay, saying why, with the frame and the line. Thrown: the
  // game that departs may be several nested loops deep (demo_player.h).
  [[noreturn]] virtual void Diverge(const std::string& why) = 0;
  // Whether the replay has stopped (the watcher closed the window, or the
  // game departed): from then on the game gets what the real services
  // give, so it can end in the usual way.
  virtual bool Stopped() const = 0;
  // The watcher closed the window.
  virtual void Stop() = 0;

  // The next record, which must be an `R` that `fits`; otherwise the
  // replay departs: the game did `wanted`, where the demo has another.
  template <typename R, typename Fits>
  R Expect(const std::string& wanted, Fits fits);
  template <typename R>
  R Expect(const std::string& wanted) {
    return Expect<R>(wanted, [](const R&) { return true; });
  }
};

// A record as a message quotes it: a demo may hold words of any length.
std::string Quoted(const Entry& entry);
// `text` between double quotes.
std::string InQuotes(const std::string& text);
// A CRC-32 as a demo writes it, 8 hexadecimal digits.
std::string Hex(std::uint32_t value);

template <typename R, typename Fits>
R DemoFeed::Expect(const std::string& wanted, Fits fits) {
  const Entry entry = Next(wanted);
  const R* record = std::get_if<R>(&entry.record);
  if (!record || !fits(*record)) Diverge(wanted + ", where the demo has " + Quoted(entry));
  return *record;
}

}  // namespace mc::demo
