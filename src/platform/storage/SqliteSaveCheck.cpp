#include "platform/storage/SqliteSaveCheck.h"

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "platform/storage/SqliteStatement.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

using sqlite::ColumnText;
using sqlite::Prepare;
using sqlite::Statement;

// The shape the store needs of each of its tables: the key column as the only primary key.
struct Table {
  const char* name;
  const char* value;  // the other column
};
constexpr Table Preference{"preference", "value"};
constexpr Table Record{"record", "json"};

// Another program holds locks for a while; half a second tells a held file from a busy one.
int WaitAWhile(void*, int attempt) {
  if (attempt >= 500) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}

// Whether `table` has exactly its key and value columns with the key as primary key.
bool HasOurShape(sqlite3* db, const Table& table) {
  Statement s = Prepare(db, "SELECT name, pk FROM pragma_table_info(?1)");
  if (!s) return false;
  sqlite::BindText(s.get(), 1, table.name);
  std::map<std::string, int> columns;
  while (sqlite3_step(s.get()) == SQLITE_ROW)
    columns[ColumnText(s.get(), 0)] = sqlite3_column_int(s.get(), 1);
  return columns == std::map<std::string, int>{{"key", 1}, {table.value, 0}};
}

// Calls `take(statement)` for each readable row of `table` (columns key, value); see
// ReadSqliteRows.
template <class Take>
void ReadTable(sqlite3* db, const Table& table, Take take) {
  const bool keyed = HasOurShape(db, table);
  const std::string select =
      std::string("SELECT key, ") + table.value + " FROM " + table.name + " ORDER BY ";
  std::set<std::string> seen;
  Statement forward = Prepare(db, (select + (keyed ? "key" : "rowid")).c_str());
  if (!forward) return;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(forward.get())) == SQLITE_ROW) {
    seen.insert(ColumnText(forward.get(), 0));
    take(forward.get());
  }
  if (!keyed || !IsDamage(rc)) return;
  // Stopped at damage: the rows beyond it, from the other end.
  Statement backward = Prepare(db, (select + "key DESC").c_str());
  while (backward && sqlite3_step(backward.get()) == SQLITE_ROW) {
    if (seen.contains(ColumnText(backward.get(), 0))) break;
    take(backward.get());
  }
}

std::set<std::string> TableNames(sqlite3* db, int& rc) {
  std::set<std::string> names;
  Statement s = Prepare(db, "SELECT name FROM sqlite_schema WHERE type='table'");
  if (!s) {
    rc = sqlite3_errcode(db);
    return names;
  }
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    std::string name = ColumnText(s.get(), 0);
    if (!name.starts_with("sqlite_")) names.insert(std::move(name));
  }
  return names;
}

// `file` opened as it lies, without locks or the index of its log (read-only media).
std::string ImmutableUri(const fs::path& file) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char Hex[] = "0123456789abcdef";
      uri += {'%', Hex[(c >> 4) & 0xf], Hex[c & 0xf]};
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

SqliteSaveCheck Found(SqliteSaveCheck::Found found, std::string reason) {
  SqliteSaveCheck check;
  check.found = found;
  check.reason = std::move(reason);
  return check;
}

SqliteSaveCheck FoundByCode(int rc, sqlite3* db) {
  const std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (IsHeld(rc)) return Found(SqliteSaveCheck::Found::Held, reason);
  if (IsDamage(rc)) return Found(SqliteSaveCheck::Found::Damaged, reason);
  return Found(SqliteSaveCheck::Found::Unreadable, reason);
}

SqliteSaveCheck Judge(sqlite3* db) {
  using F = SqliteSaveCheck::Found;
  // The check's own words are the reason: "*** in database main *** Page 4: ..."
  Statement quick = Prepare(db, "PRAGMA quick_check");
  if (!quick) return FoundByCode(sqlite3_errcode(db), db);
  std::string problems;
  int rc = SQLITE_OK;
  for (int lines = 0; (rc = sqlite3_step(quick.get())) == SQLITE_ROW;) {
    std::string line = ColumnText(quick.get(), 0);
    if (line != "ok" && lines++ < 3) problems += (problems.empty() ? "" : "; ") + line;
  }
  if (rc != SQLITE_DONE && !IsDamage(rc)) return FoundByCode(rc, db);
  if (rc != SQLITE_DONE) problems = sqlite3_errmsg(db);
  quick.reset();
  const std::set<std::string> tables = TableNames(db, rc);
  if (rc != SQLITE_DONE) return FoundByCode(rc, db);

  SqliteSaveCheck check;
  check.rows = ReadSqliteRows(db);
  check.found = F::Sound;
  std::string others;
  for (const std::string& name : tables)
    if (name != Preference.name && name != Record.name)
      others += (others.empty() ? "" : ", ") + name;
  for (const Table& table : {Preference, Record}) {
    if (problems.empty() && tables.contains(table.name) && !HasOurShape(db, table))
      problems = std::string("'") + table.name + "' has the wrong shape";
  }
  if (!others.empty()) {
    check.found = F::Foreign;
    check.reason = "tables: " + others;
  } else if (!problems.empty()) {
    check.found = F::Damaged;
    check.reason = problems;
  }
  return check;
}

}  // namespace

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsHeld(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

SqliteRows ReadSqliteRows(sqlite3* db) {
  SqliteRows rows;
  std::map<std::string, std::size_t> preferenceAt;  // the last row of a key wins
  ReadTable(db, Preference, [&](sqlite3_stmt* s) {
    SqliteRows::Preference row{ColumnText(s, 0), std::int64_t{0}};
    if (sqlite3_column_type(s, 1) == SQLITE_INTEGER)
      row.value = static_cast<std::int64_t>(sqlite3_column_int64(s, 1));
    else if (sqlite3_column_type(s, 1) == SQLITE_TEXT)
      row.value = ColumnText(s, 1);
    else
      return;  // the store writes no other kind
    if (auto [at, added] = preferenceAt.emplace(row.key, rows.preferences.size()); !added)
      rows.preferences[at->second] = std::move(row);
    else
      rows.preferences.push_back(std::move(row));
  });
  std::map<std::string, std::size_t> recordAt;
  ReadTable(db, Record, [&](sqlite3_stmt* s) {
    std::pair<std::string, std::string> row{ColumnText(s, 0), ColumnText(s, 1)};
    if (auto [at, added] = recordAt.emplace(row.first, rows.records.size()); !added)
      rows.records[at->second] = std::move(row);
    else
      rows.records.push_back(std::move(row));
  });
  return rows;
}

SqliteSaveCheck CheckSqliteSave(const fs::path& file) {
  using F = SqliteSaveCheck::Found;
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(file, ec);
  if (!fs::exists(status)) return Found(F::Nothing, "");
  if (fs::is_directory(status)) return Found(F::Damaged, "a folder is in its place");
  // Reading a file in write-ahead mode makes its log and index files: those this check made
  // are removed again, those it found (a killed run's log) stay.
  std::vector<fs::path> made;
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = file;
    side += suffix;
    if (!fs::exists(side, ec)) made.push_back(side);
  }
  const auto judge = [&](const std::string& name, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_handler(db, &WaitAWhile, nullptr);
    SqliteSaveCheck check = rc == SQLITE_OK ? Judge(db) : FoundByCode(rc, db);
    sqlite3_close(db);
    return check;
  };
  SqliteSaveCheck check = judge(file.string(), SQLITE_OPEN_READONLY);
  if (check.found == F::Unreadable && made.size() == 2) {
    // A save on read-only media, closed cleanly: read as it lies, without its index.
    check = judge(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  }
  for (const fs::path& side : made) {
    if (side.string().ends_with("-shm") || fs::file_size(side, ec) == 0) fs::remove(side, ec);
  }
  return check;
}

}  // namespace platform
