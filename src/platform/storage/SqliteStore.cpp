#include "platform/storage/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <thread>
#include <utility>

#include "platform/storage/SqliteLogCopier.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Runs a statement in the main thread's turn and resets it when the call is done with it,
// whatever the way out.
class Use {
 public:
  Use(SqliteTurns& turns, const Statement& s) : turns_(turns), s_(s.get()) { turns_.Enter(); }
  ~Use() {
    sqlite3_reset(s_);
    turns_.Leave();
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  sqlite3_stmt* operator*() const { return s_; }

 private:
  SqliteTurns& turns_;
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

struct SqliteStore::Database {
  sqlite3* db = nullptr;
  fs::path file;  // empty for a database in memory
  Statement getPreference, setPreference, hasPreference, deletePreference, getRecord, setRecord,
      begin, commit;
  SqliteTurns turns;
  std::unique_ptr<SqliteLogCopier> copier;
  int transactions = 0;  // open transactions; the outermost one holds the database's

  ~Database() {
    copier.reset();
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

  static int OnCommit(void* self, sqlite3*, const char*, int /*logPages*/) {
    auto* d = static_cast<Database*>(self);
    d->turns.lastCommit = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    if (d->copier) d->copier->Request();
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
      // the operating system has them. The background copy syncs the log and the database,
      // and sees to it that no set writes the log over in place: a power cut loses at most the
      // sets since the last copy, never the file.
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
      d->copier = std::make_unique<SqliteLogCopier>(path, d->turns);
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
  Use s(db_->turns, db_->getPreference);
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
  Use s(db_->turns, db_->getPreference);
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
  Use s(db_->turns, db_->setPreference);
  BindText(*s, 1, key);
  sqlite3_bind_int(*s, 2, value);
  if (sqlite3_step(*s) != SQLITE_DONE) {
    problems_.Report(std::string(key),
                     std::string("could not be saved: ") + sqlite3_errmsg(db_->db));
  }
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  if (!db_) return;
  Use s(db_->turns, db_->setPreference);
  BindText(*s, 1, key);
  BindText(*s, 2, value);
  if (sqlite3_step(*s) != SQLITE_DONE) {
    problems_.Report(std::string(key),
                     std::string("could not be saved: ") + sqlite3_errmsg(db_->db));
  }
}

bool SqliteStore::HasKey(std::string_view key) {
  if (!db_) return false;
  Use s(db_->turns, db_->hasPreference);
  BindText(*s, 1, key);
  return sqlite3_step(*s) == SQLITE_ROW;
}

void SqliteStore::DeleteKey(std::string_view key) {
  if (!db_) return;
  Use s(db_->turns, db_->deletePreference);
  BindText(*s, 1, key);
  if (sqlite3_step(*s) != SQLITE_DONE) {
    problems_.Report(std::string(key),
                     std::string("could not be deleted: ") + sqlite3_errmsg(db_->db));
  }
}

std::optional<std::string> SqliteStore::LoadText(std::string_view key) {
  if (!db_) return std::nullopt;
  Use s(db_->turns, db_->getRecord);
  BindText(*s, 1, key);
  if (sqlite3_step(*s) != SQLITE_ROW) return std::nullopt;
  return ColumnText(*s, 0);
}

void SqliteStore::SaveText(std::string_view key, std::string_view json) {
  if (!db_) return;
  Use s(db_->turns, db_->setRecord);
  BindText(*s, 1, key);
  BindText(*s, 2, json);
  if (sqlite3_step(*s) != SQLITE_DONE) {
    problems_.Report(std::string(key),
                     std::string("could not be saved: ") + sqlite3_errmsg(db_->db));
  }
}

void SqliteStore::BeginTransaction() {
  if (!db_ || db_->transactions++ > 0) return;
  db_->turns.Enter();  // the whole transaction is the main thread's turn
  Use s(db_->turns, db_->begin);
  if (sqlite3_step(*s) != SQLITE_DONE) {
    problems_.Report("transaction", std::string("could not be opened: ") + sqlite3_errmsg(db_->db));
  }
}

void SqliteStore::CommitTransaction() {
  if (!db_ || db_->transactions == 0 || --db_->transactions > 0) return;
  struct EndTurn {
    SqliteTurns& turns;
    ~EndTurn() { turns.Leave(); }
  } endTurn{db_->turns};
  if (sqlite3_get_autocommit(db_->db)) return;  // it never opened
  Use s(db_->turns, db_->commit);
  if (sqlite3_step(*s) != SQLITE_DONE) {
    problems_.Report("transaction",
                     std::string("could not be committed: ") + sqlite3_errmsg(db_->db));
    // Left open, it would swallow every later set; dropped, the save keeps its last whole state.
    sqlite3_exec(db_->db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

}  // namespace platform
