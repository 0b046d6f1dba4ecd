#include "platform/storage/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <thread>
#include <utility>

#include "platform/storage/SqliteLogCopier.h"
#include "platform/storage/SqliteSaveCheck.h"
#include "platform/storage/SqliteStatement.h"
#include "platform/storage/StoredValues.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

using sqlite::BindText;
using sqlite::ColumnText;
using sqlite::QueryText;
using sqlite::Statement;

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
  // The open transaction's sets, to go on in memory should the file stop taking them part way
  // (SQLite may then drop the whole transaction). Reused: once grown, a set allocates nothing.
  struct Pending {
    enum class Kind { Number, Text, Record, Delete } kind = Kind::Number;
    std::string key, text;
    std::int32_t number = 0;
  };
  std::vector<Pending> pending;
  std::size_t pendingCount = 0;
  // What this connection has stored (see StoredValues): it is the file's one writer.
  StoredValues storedPreferences, storedRecords;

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

  static int OnCommit(void* self, sqlite3*, const char*, int logFrames) {
    auto* d = static_cast<Database*>(self);
    d->turns.lastCommit = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    if (d->copier) d->copier->Request(logFrames);
    return SQLITE_OK;
  }

  // Opens `path` (":memory:" for none), a file that CheckSqliteSave found sound or absent, and
  // makes sure this run can write it; on failure returns nothing, with the reason in `error`
  // and SQLite's result code in `code`.
  static std::unique_ptr<Database> Open(const fs::path& path, bool persistent, std::string& error,
                                        int& code) {
    auto d = std::make_unique<Database>();
    code =
        sqlite3_open_v2(path.c_str(), &d->db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](const char* what) {
      if (code == SQLITE_OK) code = d->db ? sqlite3_extended_errcode(d->db) : SQLITE_ERROR;
      error = std::string(what) + ": " + (d->db ? sqlite3_errmsg(d->db) : sqlite3_errstr(code));
      return nullptr;
    };
    if (code != SQLITE_OK) return fail("open");
    sqlite3_busy_handler(d->db, &WaitBriefly, nullptr);
    if (persistent) {
      if (sqlite3_db_readonly(d->db, "main") == 1) {
        code = SQLITE_READONLY;
        error = "the file or its folder is read-only";
        return nullptr;
      }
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
    }
    if (sqlite3_exec(d->db,
                     "CREATE TABLE IF NOT EXISTS preference(key TEXT PRIMARY KEY NOT NULL, value)"
                     " WITHOUT ROWID;"
                     "CREATE TABLE IF NOT EXISTS record(key TEXT PRIMARY KEY NOT NULL, json TEXT"
                     " NOT NULL) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
      return fail("tables");
    }
    // Takes the write lock for a moment: a file another program holds, or one on a disk that
    // refuses writes, is found now rather than at the first set.
    if (persistent &&
        sqlite3_exec(d->db, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
      return fail("write");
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

  static std::unique_ptr<Database> InMemory() {
    std::string error;
    int code = SQLITE_OK;
    return Open(":memory:", false, error, code);
  }

  // Keeps a set made inside the open transaction of a file (see `pending`).
  void Remember(Pending::Kind kind, std::string_view key, std::string_view text = {},
                std::int32_t number = 0) {
    if (transactions == 0 || file.empty()) return;
    if (pendingCount == pending.size()) pending.emplace_back();
    Pending& p = pending[pendingCount++];
    p.kind = kind;
    p.key.assign(key);
    p.text.assign(text);
    p.number = number;
  }

  // Makes the sets `from` kept, in their order.
  void Replay(const Database& from) {
    for (std::size_t i = 0; i < from.pendingCount; ++i) {
      const Pending& p = from.pending[i];
      const bool record = p.kind == Pending::Kind::Record;
      Use s(turns, record                            ? setRecord
                   : p.kind == Pending::Kind::Delete ? deletePreference
                                                     : setPreference);
      BindText(*s, 1, p.key);
      if (p.kind == Pending::Kind::Number)
        sqlite3_bind_int(*s, 2, p.number);
      else if (p.kind != Pending::Kind::Delete)
        BindText(*s, 2, p.text);
      sqlite3_step(*s);
    }
  }

  // Writes `rows` in one transaction; false when a set failed.
  bool Put(const SqliteRows& rows) {
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const auto& [key, value] : rows.preferences) {
      Use s(turns, setPreference);
      BindText(*s, 1, key);
      if (const auto* number = std::get_if<std::int64_t>(&value))
        sqlite3_bind_int64(*s, 2, *number);
      else
        BindText(*s, 2, std::get<std::string>(value));
      ok &= sqlite3_step(*s) == SQLITE_DONE;
    }
    for (const auto& [key, json] : rows.records) {
      Use s(turns, setRecord);
      BindText(*s, 1, key);
      BindText(*s, 2, json);
      ok &= sqlite3_step(*s) == SQLITE_DONE;
    }
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
  }
};

namespace {

// How many values a problem's message says were kept.
std::string Carried(const SqliteRows& rows) {
  return rows.Count() == 1 ? "1 value" : std::to_string(rows.Count()) + " values";
}

}  // namespace

SqliteStore::SqliteStore(const fs::path& saveDirectory, StoreProblemSink sink)
    : problems_(std::move(sink)) {
  using Found = SqliteSaveCheck::Found;
  std::error_code made, looked;
  fs::create_directories(saveDirectory, made);
  if (!fs::is_directory(saveDirectory, looked)) {
    const std::string why = fs::exists(saveDirectory, looked)
                                ? "is a file, not a folder"
                                : "cannot be made (" + made.message() + ")";
    problems_.Report(saveDirectory.string(), why + "; progress of this run will not be kept");
    db_ = Database::InMemory();
    return;
  }
  const fs::path file = saveDirectory / "cortado.db";
  SqliteSaveCheck check = CheckSqliteSave(file);
  // Whatever cannot be used as the save, this run plays on from what could be read of it.
  const auto inMemory = [&](const std::string& why) {
    problems_.Report(file.string(), why + "; progress of this run will not be kept");
    db_ = Database::InMemory();
    if (db_) db_->Put(check.rows);
  };
  if (check.found == Found::Held) {
    inMemory("is held by another program (" + check.reason + ")");
    return;
  }
  if (check.found == Found::Unreadable) {
    inMemory("cannot be read (" + check.reason + ")");
    return;
  }
  std::string found;  // what was wrong with the file set aside
  if (check.found == Found::Damaged || check.found == Found::Foreign) {
    const auto aside = MoveAside(file);
    if (!aside) {
      inMemory("is damaged (" + check.reason + ") and cannot be set aside");
      return;
    }
    found = (check.found == Found::Foreign ? "is another program's database (" : "was damaged (") +
            check.reason + "); kept as " + aside->filename().string() + ", ";
  }
  std::string error;
  int code = SQLITE_OK;
  db_ = Database::Open(file, true, error, code);
  if (!db_) {
    inMemory(IsHeld(code) ? "is held by another program (" + error + ")"
                          : "cannot be written (" + error + ")");
    return;
  }
  if (check.found == Found::Foreign && check.rows.Count() == 0) {
    problems_.Report(file.string(), found + "starting a fresh save");
  } else if (!found.empty()) {
    const bool kept = db_->Put(check.rows);
    problems_.Report(file.string(), found + (kept ? "" : "not all of ") + Carried(check.rows) +
                                        " carried over into a fresh save");
  }
}

SqliteStore::SqliteStore(StoreProblemSink sink)
    : problems_(std::move(sink)), db_(Database::InMemory()) {}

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
  if (!db_ || db_->storedPreferences.Holds(key, value)) return;
  db_->Remember(Database::Pending::Kind::Number, key, {}, value);
  const bool stored = Set(key, "saved", [&](Database& d) {
    Use s(d.turns, d.setPreference);
    BindText(*s, 1, key);
    sqlite3_bind_int(*s, 2, value);
    return sqlite3_step(*s);
  });
  db_->storedPreferences.Set(key, value, stored);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  if (!db_ || db_->storedPreferences.Holds(key, value)) return;
  db_->Remember(Database::Pending::Kind::Text, key, value);
  const bool stored = Set(key, "saved", [&](Database& d) {
    Use s(d.turns, d.setPreference);
    BindText(*s, 1, key);
    BindText(*s, 2, value);
    return sqlite3_step(*s);
  });
  db_->storedPreferences.Set(key, value, stored);
}

bool SqliteStore::HasKey(std::string_view key) {
  if (!db_) return false;
  Use s(db_->turns, db_->hasPreference);
  BindText(*s, 1, key);
  return sqlite3_step(*s) == SQLITE_ROW;
}

void SqliteStore::DeleteKey(std::string_view key) {
  if (!db_) return;
  db_->storedPreferences.Forget(key);
  db_->Remember(Database::Pending::Kind::Delete, key);
  Set(key, "deleted", [&](Database& d) {
    Use s(d.turns, d.deletePreference);
    BindText(*s, 1, key);
    return sqlite3_step(*s);
  });
}

std::optional<std::string> SqliteStore::LoadText(std::string_view key) {
  if (!db_) return std::nullopt;
  Use s(db_->turns, db_->getRecord);
  BindText(*s, 1, key);
  if (sqlite3_step(*s) != SQLITE_ROW) return std::nullopt;
  return ColumnText(*s, 0);
}

void SqliteStore::SaveText(std::string_view key, std::string_view json) {
  if (!db_ || db_->storedRecords.Holds(key, json)) return;
  db_->Remember(Database::Pending::Kind::Record, key, json);
  const bool stored = Set(key, "saved", [&](Database& d) {
    Use s(d.turns, d.setRecord);
    BindText(*s, 1, key);
    BindText(*s, 2, json);
    return sqlite3_step(*s);
  });
  db_->storedRecords.Set(key, json, stored);
}

void SqliteStore::BeginTransaction() {
  if (!db_ || db_->transactions++ > 0) return;
  db_->pendingCount = 0;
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
  };
  if (sqlite3_get_autocommit(db_->db)) {  // it never opened
    EndTurn end{db_->turns};
    return;
  }
  int rc = SQLITE_OK;
  {
    EndTurn end{db_->turns};
    Use s(db_->turns, db_->commit);
    rc = sqlite3_step(*s);
  }
  if (rc == SQLITE_DONE) return;
  if (!db_->file.empty()) {
    // The transaction's sets are still readable on this connection: they go on in memory.
    KeepInMemory(sqlite3_errmsg(db_->db));
    return;
  }
  problems_.Report("transaction",
                   std::string("could not be committed: ") + sqlite3_errmsg(db_->db));
  // Left open, it would swallow every later set; dropped, the save keeps its last whole state.
  sqlite3_exec(db_->db, "ROLLBACK", nullptr, nullptr, nullptr);
  db_->storedPreferences.Clear();
  db_->storedRecords.Clear();
}

template <class Step>
bool SqliteStore::Set(std::string_view key, const char* done, Step step) {
  if (!db_) return false;
  int rc = step(*db_);
  if (rc == SQLITE_DONE) return true;
  if (!db_->file.empty()) {
    // Held, full, read-only, failing: the file keeps its last whole state, and this run goes on
    // from a copy in memory rather than losing every later set.
    KeepInMemory(sqlite3_errmsg(db_->db));
    rc = step(*db_);
    if (rc == SQLITE_DONE) return true;
  }
  problems_.Report(std::string(key),
                   std::string("could not be ") + done + ": " + sqlite3_errmsg(db_->db));
  return false;
}

void SqliteStore::KeepInMemory(const std::string& reason) {
  const SqliteRows rows = ReadSqliteRows(db_->db);  // with this connection's uncommitted sets
  if (!sqlite3_get_autocommit(db_->db))
    sqlite3_exec(db_->db, "ROLLBACK", nullptr, nullptr, nullptr);
  const int transactions = db_->transactions;
  const std::string file = db_->file.string();
  auto memory = Database::InMemory();
  if (!memory) return;
  memory->Put(rows);
  memory->Replay(*db_);
  // The transaction that was open goes on in memory, to be committed there.
  if ((memory->transactions = transactions) > 0) {
    memory->turns.Enter();
    sqlite3_exec(memory->db, "BEGIN", nullptr, nullptr, nullptr);
  }
  db_ = std::move(memory);
  problems_.Report(file, "cannot be written any more (" + reason +
                             "); progress from now on is kept in memory only");
}

}  // namespace platform
