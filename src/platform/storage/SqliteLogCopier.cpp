#include "platform/storage/SqliteLogCopier.h"

#include <sqlite3.h>

#include <chrono>

namespace platform {
namespace {

// The pause after a copy: what a power cut may lose. Copies briefly share locks with the main
// thread, so they stay rare, and a burst of sets does not keep the disk busy.
constexpr auto CopyInterval = std::chrono::seconds(1);
constexpr auto PauseStep = std::chrono::milliseconds(1);  // how soon a pause hears of a stop
// The longest log emptied while sets come: no set may run while the log is truncated, and a
// long one takes milliseconds. A longer one waits until the sets pause this long.
constexpr int EmptiedFrames = 256;
constexpr auto Quiet = std::chrono::seconds(1);

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

sqlite3* OpenConnection(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 1000);
  // A connection learns that the database is in write-ahead mode only once it has read it.
  Exec(db, "PRAGMA journal_mode");
  return db;
}

int GiveUp(void*, int) { return 0; }

}  // namespace

SqliteLogCopier::SqliteLogCopier(std::filesystem::path file, SqliteTurns& turns)
    : file_(std::move(file)), turns_(turns), thread_([this] { Run(); }) {}

SqliteLogCopier::~SqliteLogCopier() {
  stop_ = true;
  requested_ = true;
  requested_.notify_one();
  thread_.join();
}

void SqliteLogCopier::Run() {
  sqlite3* copy = OpenConnection(file_);
  sqlite3* hold = OpenConnection(file_);
  if (!copy || !hold) {
    // Without the copy the log only grows; the main connection still copies it when it closes.
    sqlite3_close(copy);
    sqlite3_close(hold);
    return;
  }
  // The read holds the end of the log as of when it began: a copy goes that far and no
  // further, and while it is open no set can start the log afresh over frames a power cut
  // might keep. It moves on only while the log holds frames not yet copied.
  const auto holdEnd = [&] { return Exec(hold, "BEGIN; SELECT count(*) FROM sqlite_master"); };
  bool holding = false;
  while (true) {
    requested_.wait(false);
    if (stop_) break;
    requested_ = false;
    if (!holding) holding = holdEnd();  // the log is empty or not all copied: safe to begin
    int frames = 0, copied = 0;
    if (holding) {
      sqlite3_wal_checkpoint_v2(copy, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
      if (frames > copied) {  // sets went on past the held end: hold the new end, copy on
        Exec(hold, "COMMIT");
        holding = holdEnd();
        if (holding)
          sqlite3_wal_checkpoint_v2(copy, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
      }
    }
    const std::chrono::steady_clock::duration sinceSet =
        std::chrono::steady_clock::now().time_since_epoch() -
        std::chrono::nanoseconds(turns_.lastCommit.load());
    if (holding && frames > 0 && frames == copied &&
        (frames <= EmptiedFrames || sinceSet >= Quiet)) {
      // All of it is in the database: empty the log, unless a statement runs (then next time).
      turns_.emptying = true;
      if (!turns_.inStatement) {
        Exec(hold, "COMMIT");
        holding = false;
        sqlite3_busy_handler(copy, &GiveUp, nullptr);
        sqlite3_wal_checkpoint_v2(copy, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        sqlite3_busy_timeout(copy, 1000);
      }
      turns_.emptying = false;
    }
    if (holding) requested_ = true;  // come back until the log is emptied
    for (auto paused = PauseStep.zero(); paused < CopyInterval && !stop_; paused += PauseStep)
      std::this_thread::sleep_for(PauseStep);
  }
  if (holding) Exec(hold, "COMMIT");
  sqlite3_close(hold);
  sqlite3_close(copy);
}

}  // namespace platform
