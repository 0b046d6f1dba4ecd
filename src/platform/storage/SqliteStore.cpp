#include "platform/storage/SqliteStore.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

namespace platform {
namespace {

// Log pages (1 KiB each in a new save) after which the background thread copies the log into
// the database. Each copy briefly shares locks with the main thread, so copies stay rare.
constexpr int CheckpointPages = 4096;
// Pause after a copy while sets keep coming, so a long burst does not keep the disk busy.
constexpr auto CheckpointPause = std::chrono::milliseconds(20);

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Resets a statement when a call is done with it, whatever the way out.
class Use {
 public:
  explicit Use(const Statement& s) : s_(s.get()) {}
  ~Use() { sqlite3_reset(s_); }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  sqlite3_stmt* operator*() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  // Static: the text outlives the step, and the statement is reset before the call returns.
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
              : std::string();
}

// The first column of the first row of `sql`, or nothing when it fails.
std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return std::nullopt;
  Statement s(raw);
  if (sqlite3_step(raw) != SQLITE_ROW) return std::nullopt;
  return ColumnText(raw, 0);
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// Renames the database and its log files out of the way; returns the new name, or nothing.
std::optional<fs::path> MoveAside(const fs::path& file) {
  std::error_code ec;
  fs::path aside = file;
  aside += ".broken-" + UtcStamp();
  for (int n = 2; fs::exists(aside, ec); ++n) {
    aside = file;
    aside += ".broken-" + UtcStamp() + "-" + std::to_string(n);
  }
  fs::rename(file, aside, ec);
  if (ec) return std::nullopt;
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path from = file, to = aside;
    from += suffix;
    to += suffix;
    if (fs::exists(from, ec)) fs::rename(from, to, ec);
  }
  return aside;
}

// Waits for the other connection in short steps: it holds a lock for microseconds, while the
// usual busy handler's first sleep is a whole millisecond. Gives up after about two seconds.
int WaitBriefly(void*, int attempt) {
  if (attempt >= 20'000) return 0;
  std::this_thread::sleep_for(std::chrono::microseconds(attempt < 100 ? 5 : 100));
  return 1;
}

}  // namespace

/// Copies the write-ahead log into the database on a connection and thread of its own, so a
/// set on the main thread never waits for the disk to sync.
class Checkpointer {
 public:
  explicit Checkpointer(fs::path file) : file_(std::move(file)), thread_([this] { Run(); }) {}

  ~Checkpointer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  /// Asks for a copy soon. Called from inside a commit: cheap, never waits for the copy.
  void Request() {
    if (requested_.exchange(true)) return;
    std::lock_guard lock(mutex_);
    wake_.notify_one();
  }

 private:
  void Run() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
      // Without the copy the log only grows; the main connection still copies it when it closes.
      sqlite3_close(db);
      return;
    }
    sqlite3_busy_timeout(db, 1000);
    // A connection learns that the database is in write-ahead mode only once it has read it.
    QueryText(db, "PRAGMA journal_mode");
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [&] { return stop_ || requested_.load(); });
      if (stop_) break;
      lock.unlock();
      requested_ = false;
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      lock.lock();
      wake_.wait_for(lock, CheckpointPause, [&] { return stop_; });
    }
    lock.unlock();
    sqlite3_close(db);
  }

  fs::path file_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::atomic<bool> requested_ = false;
  bool stop_ = false;
  std::thread thread_;
};

struct SqliteStore::Database {
  sqlite3* db = nullptr;
  fs::path file;  // empty for a database in memory
  Statement getPreference, setPreference, hasPreference, deletePreference, getRecord, setRecord,
      begin, commit;
  std::unique_ptr<Checkpointer> checkpointer;
  int logPages = 0;      // log length after the last commit; shorter means the log restarted
  int transactions = 0;  // open transactions; the outermost one holds the database's

  ~Database() {
    checkpointer.reset();
    // Closing copies the log into the database and deletes it: that copy must be synced.
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    for (auto* s : {&getPreference, &setPreference, &hasPreference, &deletePreference, &getRecord,
                    &setRecord, &begin, &commit}) {
      s->reset();
    }
    sqlite3_close(db);
  }

  bool Prepare(Statement& s, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    bool ok =
        sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) == SQLITE_OK;
    s.reset(raw);
    return ok;
  }

  static int OnCommit(void* self, sqlite3*, const char*, int logPages) {
    auto* d = static_cast<Database*>(self);
    if (d->checkpointer && (logPages >= CheckpointPages || logPages < d->logPages)) {
      d->checkpointer->Request();
    }
    d->logPages = logPages;
    return SQLITE_OK;
  }

  // Opens `path` (":memory:" for none) and checks it is a sound database of ours; on failure
  // returns nothing, with the reason in `error`.
  static std::unique_ptr<Database> Open(const fs::path& path, bool persistent, std::string& error) {
    auto d = std::make_unique<Database>();
    int rc =
        sqlite3_open_v2(path.c_str(), &d->db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](std::string what) {
      error = what + ": " + (d->db ? sqlite3_errmsg(d->db) : sqlite3_errstr(rc));
      return nullptr;
    };
    if (rc != SQLITE_OK) return fail("open");
    sqlite3_busy_handler(d->db, &WaitBriefly, nullptr);
    if (persistent) {
      // Small pages: a set of one small value writes one page to the log (a new file only).
      sqlite3_exec(d->db, "PRAGMA page_size=1024", nullptr, nullptr, nullptr);
      if (QueryText(d->db, "PRAGMA journal_mode=WAL") != "wal") return fail("write-ahead mode");
      // A set writes the log and never waits for the disk: a killed process keeps every set,
      // the operating system has them. The background copy syncs the log and the database; it
      // also runs right after the log restarts, whose header this connection no longer syncs.
      if (sqlite3_exec(d->db, "PRAGMA synchronous=OFF; PRAGMA wal_autocheckpoint=0", nullptr,
                       nullptr, nullptr) != SQLITE_OK) {
        return fail("settings");
      }
      if (QueryText(d->db, "PRAGMA quick_check") != "ok") return fail("integrity check");
    }
    if (sqlite3_exec(d->db,
                     "CREATE TABLE IF NOT EXISTS preference(key TEXT PRIMARY KEY NOT NULL, value)"
                     " WITHOUT ROWID;"
                     "CREATE TABLE IF NOT EXISTS record(key TEXT PRIMARY KEY NOT NULL, json TEXT"
                     " NOT NULL) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
      return fail("tables");
    }
    if (!d->Prepare(d->getPreference, "SELECT value FROM preference WHERE key=?1") ||
        !d->Prepare(d->setPreference,
                    "INSERT OR REPLACE INTO preference(key, value) VALUES(?1, ?2)") ||
        !d->Prepare(d->hasPreference, "SELECT 1 FROM preference WHERE key=?1") ||
        !d->Prepare(d->deletePreference, "DELETE FROM preference WHERE key=?1") ||
        !d->Prepare(d->getRecord, "SELECT json FROM record WHERE key=?1") ||
        !d->Prepare(d->setRecord, "INSERT OR REPLACE INTO record(key, json) VALUES(?1, ?2)") ||
        !d->Prepare(d->begin, "BEGIN") || !d->Prepare(d->commit, "COMMIT")) {
      return fail("statements");
    }
    if (persistent) {
      d->file = path;
      d->checkpointer = std::make_unique<Checkpointer>(path);
      sqlite3_wal_hook(d->db, &Database::OnCommit, d.get());
    }
    return d;
  }
};

SqliteStore::SqliteStore(const fs::path& saveDirectory, StoreProblemSink sink)
    : problems_(std::move(sink)) {
  std::error_code ec;
  fs::create_directories(saveDirectory, ec);
  const fs::path file = saveDirectory / "cortado.db";
  std::string error;
  db_ = Database::Open(file, true, error);
  if (!db_ && fs::exists(fs::symlink_status(file, ec))) {
    if (auto aside = MoveAside(file)) {
      problems_.Report(file.string(), "could not be opened (" + error + "); kept as " +
                                          aside->filename().string() + ", starting a fresh save");
      db_ = Database::Open(file, true, error);
    }
  }
  if (!db_) {
    problems_.Report(file.string(),
                     "cannot be written (" + error + "); progress of this run will not be kept");
    db_ = Database::Open(":memory:", false, error);
  }
}

SqliteStore::~SqliteStore() = default;

bool SqliteStore::IsPersistent() const { return db_ && !db_->file.empty(); }

const fs::path& SqliteStore::File() const {
  static const fs::path NoFile;
  return db_ ? db_->file : NoFile;
}

std::int32_t SqliteStore::GetInt(std::string_view key, std::int32_t defaultValue) {
  if (!db_) return defaultValue;
  Use s(db_->getPreference);
  BindText(*s, 1, key);
  int rc = sqlite3_step(*s);
  if (rc == SQLITE_ROW && sqlite3_column_type(*s, 0) == SQLITE_INTEGER) {
    auto value = sqlite3_column_int64(*s, 0);
    if (std::in_range<std::int32_t>(value)) return static_cast<std::int32_t>(value);
  } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    problems_.Report(std::string(key),
                     std::string("could not be read: ") + sqlite3_errmsg(db_->db));
  }
  return defaultValue;
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) {
  if (!db_) return std::string(defaultValue);
  Use s(db_->getPreference);
  BindText(*s, 1, key);
  int rc = sqlite3_step(*s);
  if (rc == SQLITE_ROW && sqlite3_column_type(*s, 0) == SQLITE_TEXT) return ColumnText(*s, 0);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    problems_.Report(std::string(key),
                     std::string("could not be read: ") + sqlite3_errmsg(db_->db));
  }
  return std::string(defaultValue);
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
  if (!db_) return;
  Use s(db_->setPreference);
  BindText(*s, 1, key);
  sqlite3_bind_int(*s, 2, value);
  if (sqlite3_step(*s) != SQLITE_DONE) {
    problems_.Report(std::string(key),
                     std::string("could not be saved: ") + sqlite3_errmsg(db_->db));
  }
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  if (!db_) return;
  Use s(db_->setPreference);
  BindText(*s, 1, key);
  BindText(*s, 2, value);
  if (sqlite3_step(*s) != SQLITE_DONE) {
    problems_.Report(std::string(key),
                     std::string("could not be saved: ") + sqlite3_errmsg(db_->db));
  }
}

bool SqliteStore::HasKey(std::string_view key) {
  if (!db_) return false;
  Use s(db_->hasPreference);
  BindText(*s, 1, key);
  return sqlite3_step(*s) == SQLITE_ROW;
}

void SqliteStore::DeleteKey(std::string_view key) {
  if (!db_) return;
  Use s(db_->deletePreference);
  BindText(*s, 1, key);
  if (sqlite3_step(*s) != SQLITE_DONE) {
    problems_.Report(std::string(key),
                     std::string("could not be deleted: ") + sqlite3_errmsg(db_->db));
  }
}

std::optional<std::string> SqliteStore::LoadText(std::string_view key) {
  if (!db_) return std::nullopt;
  Use s(db_->getRecord);
  BindText(*s, 1, key);
  if (sqlite3_step(*s) != SQLITE_ROW) return std::nullopt;
  return ColumnText(*s, 0);
}

void SqliteStore::SaveText(std::string_view key, std::string_view json) {
  if (!db_) return;
  Use s(db_->setRecord);
  BindText(*s, 1, key);
  BindText(*s, 2, json);
  if (sqlite3_step(*s) != SQLITE_DONE) {
    problems_.Report(std::string(key),
                     std::string("could not be saved: ") + sqlite3_errmsg(db_->db));
  }
}

void SqliteStore::BeginTransaction() {
  if (!db_ || db_->transactions++ > 0) return;
  Use s(db_->begin);
  if (sqlite3_step(*s) != SQLITE_DONE) {
    problems_.Report("transaction", std::string("could not be opened: ") + sqlite3_errmsg(db_->db));
  }
}

void SqliteStore::CommitTransaction() {
  if (!db_ || db_->transactions == 0 || --db_->transactions > 0) return;
  if (sqlite3_get_autocommit(db_->db)) return;  // it never opened
  Use s(db_->commit);
  if (sqlite3_step(*s) != SQLITE_DONE) {
    problems_.Report("transaction",
                     std::string("could not be committed: ") + sqlite3_errmsg(db_->db));
    // Left open, it would swallow every later set; dropped, the save keeps its last whole state.
    sqlite3_exec(db_->db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

}  // namespace platform
