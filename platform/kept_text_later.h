#pragma once
// Kept texts written after the frame, off the game's thread: a change is
// handed over at once and written a moment later, together with every
// change made meanwhile (a held volume key writes once), so that a slow or
// stuck disk never stalls play. A record is written at once. What is still to write when the game ends
// is written before it goes.

#include <condition_variable>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/kept_text.h"

namespace mc {

class KeptTextLater final : public KeptText {
 public:
  // Writes to `kept`, `quiet` after the last change of a run of them.
  explicit KeptTextLater(KeptText& kept, std::chrono::milliseconds quiet = std::chrono::milliseconds(250));
  ~KeptTextLater() override;
  KeptTextLater(const KeptTextLater&) = delete;
  KeptTextLater& operator=(const KeptTextLater&) = delete;

  // Read at once: the game reads its texts as it starts, before play.
  Expected<std::optional<std::string>, std::string> Read(Kept what) override;
  // Handed over, never failing here: a write that fails is said on stderr
  // by the writer, once for each text.
  Expected<void, std::string> Change(Kept what, const KeptChange& change) override;
  Expected<std::string, std::string> SetAside(Kept what) override;
  std::string Where(Kept what) const override;

  // Writes what is waiting now, and returns when it is written.
  void Flush();

 private:
  void Run();
  void WriteWaiting(std::unique_lock<std::mutex>& lock);

  KeptText& kept_;
  const std::chrono::milliseconds quiet_;
  std::mutex io_;     // one call into kept_ at a time
  std::mutex mutex_;  // guards what follows
  std::condition_variable changed_;
  std::map<Kept, std::vector<KeptChange>> waiting_;
  std::chrono::steady_clock::time_point last_change_;
  int flushes_asked_ = 0, flushes_done_ = 0;
  bool ending_ = false;
  std::set<Kept> failure_told_;
  std::thread writer_;
};

}  // namespace mc
