#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <thread>

namespace platform {

/// Who may use the save database while the log is being emptied. The main thread marks each
/// of its statements and transactions, the copy thread the moment it empties the log; each
/// raises its own flag and then looks at the other's, so the two never overlap.
struct SqliteTurns {
  std::atomic<bool> inStatement = false;     ///< the main thread runs a statement or transaction
  std::atomic<bool> emptying = false;        ///< the copy thread is emptying the log
  std::atomic<std::int64_t> lastCommit = 0;  ///< steady clock of the last set, nanoseconds
  int depth = 0;                             ///< the main thread's nested turns

  /// The main thread: takes a turn, waiting while the log is emptied (microseconds). Turns nest.
  void Enter() {
    if (depth++ > 0) return;
    inStatement = true;
    while (emptying) std::this_thread::yield();
  }
  void Leave() {
    if (--depth == 0) inStatement = false;
  }
};

/// Copies the save's write-ahead log into its database on a thread and connections of its
/// own, so that a set on the main thread never waits for the disk. The main thread only raises
/// a flag and wakes the thread when it sleeps; it never takes a lock the copy holds.
///
/// A power cut must never leave a damaged file, though sets do not sync the log: so the log is
/// never written over in place. A second connection keeps a read open on the part of the log
/// being copied, which stops a set from starting the log afresh over old frames; once a copy
/// took everything and the main thread is between statements, the log is emptied (truncated),
/// and the next set starts an empty file. A long log is emptied only once the sets have paused
/// for a second: no set may run while it is truncated, which takes milliseconds. Desktop only.
class SqliteLogCopier {
 public:
  SqliteLogCopier(std::filesystem::path file, SqliteTurns& turns);
  ~SqliteLogCopier();
  SqliteLogCopier(const SqliteLogCopier&) = delete;
  SqliteLogCopier& operator=(const SqliteLogCopier&) = delete;

  /// Asks for a copy: at once when none ran in the last second, else a second after the last
  /// one. Called from inside every commit: cheap, never waits.
  void Request() {
    if (!requested_.exchange(true)) requested_.notify_one();
  }

 private:
  void Run();

  std::filesystem::path file_;
  SqliteTurns& turns_;
  std::atomic<bool> requested_ = false;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

}  // namespace platform
