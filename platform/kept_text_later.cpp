#include "platform/kept_text_later.h"

#include <cstdio>
#include <utility>

namespace mc {

KeptTextLater::KeptTextLater(KeptText& kept, std::chrono::milliseconds quiet)
    : kept_(kept), quiet_(quiet), writer_([this] { Run(); }) {}

KeptTextLater::~KeptTextLater() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  writer_.join();
}

Expected<std::optional<std::string>, std::string> KeptTextLater::Read(Kept what) {
  const std::lock_guard<std::mutex> io(io_);
  return kept_.Read(what);
}

Expected<void, std::string> KeptTextLater::Change(Kept what, const KeptChange& change) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    waiting_[what].push_back(change);
    last_change_ = std::chrono::steady_clock::now();
  }
  changed_.notify_all();
  return {};
}

Expected<std::string, std::string> KeptTextLater::SetAside(Kept what) {
  // Called by a change being written too, on the writer's thread: the
  // texts' SetAside is one rename, which needs no lock of the writer's.
  return kept_.SetAside(what);
}

std::string KeptTextLater::Where(Kept what) const { return kept_.Where(what); }

void KeptTextLater::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  const int asked = ++flushes_asked_;
  changed_.notify_all();
  changed_.wait(lock, [&] { return flushes_done_ >= asked; });
}

void KeptTextLater::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return ending_ || !waiting_.empty() || flushes_asked_ > flushes_done_; });
    // A run of changes (a held key) is written once, when it pauses; a
    // record, which comes alone at a level's end, at once.
    while (!ending_ && flushes_asked_ == flushes_done_ && !waiting_.empty() && !waiting_.count(Kept::kRecords) &&
           std::chrono::steady_clock::now() < last_change_ + quiet_)
      changed_.wait_until(lock, last_change_ + quiet_);
    WriteWaiting(lock);
    flushes_done_ = flushes_asked_;
    changed_.notify_all();
    if (ending_ && waiting_.empty()) return;
  }
}

void KeptTextLater::WriteWaiting(std::unique_lock<std::mutex>& lock) {
  std::map<Kept, std::vector<KeptChange>> writing;
  writing.swap(waiting_);
  // Let go while the disk works: the game hands over its next change
  // meanwhile without waiting.
  lock.unlock();
  const std::lock_guard<std::mutex> io(io_);
  for (const auto& [what, changes] : writing) {
    // Every change in turn over the text as it stands, in one write.
    const auto written = kept_.Change(what, [&changes](const std::optional<std::string>& now) {
      std::optional<std::string> text = now;
      bool changed = false;
      for (const KeptChange& change : changes)
        if (auto next = change(text)) {
          text = std::move(next);
          changed = true;
        }
      return changed ? text : std::nullopt;
    });
    if (!written && failure_told_.insert(what).second)
      std::fprintf(stderr, "mazecaster: the %s are not kept: %s\n", what == Kept::kSettings ? "settings" : "records",
                   written.error().c_str());
  }
  lock.lock();
}

}  // namespace mc
