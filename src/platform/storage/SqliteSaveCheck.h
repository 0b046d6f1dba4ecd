#pragma once

// The desktop save's file judged before the store uses it, on a connection that only reads,
// so that nothing in it changes until the store has decided what the file is.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace platform {

/// The rows of a save: preferences keep their kind (whole number or text).
struct SqliteRows {
  struct Preference {
    std::string key;
    std::variant<std::int64_t, std::string> value;
  };
  std::vector<Preference> preferences;
  std::vector<std::pair<std::string, std::string>> records;  ///< key, JSON text

  [[nodiscard]] std::size_t Count() const { return preferences.size() + records.size(); }
};

/// What was found at a save's file.
struct SqliteSaveCheck {
  enum class Found {
    Nothing,     ///< no file: a new save is made there
    Sound,       ///< our save, or an empty database: used as it is
    Held,        ///< another program holds it locked: left alone
    Unreadable,  ///< it cannot be read, for a reason that is not damage (permissions, I/O)
    Damaged,     ///< not a database, failing its check, or our tables in the wrong shape
    Foreign,     ///< a sound database of another program
  };
  Found found = Found::Nothing;
  std::string reason;  ///< why, in SQLite's words or ours (all but Nothing and Sound)
  SqliteRows rows;     ///< every row of our tables that could be read
};

/// Judges the file `file` without changing it (nor its log).
SqliteSaveCheck CheckSqliteSave(const std::filesystem::path& file);

/// Every row of our tables in `db` that can be read: in key order up to the first damaged page,
/// then from the far end back to it, so damage costs only the rows it holds. A table without
/// its key as primary key is read in the order its rows were written, the last one of a key
/// winning. Tables that are absent give nothing.
SqliteRows ReadSqliteRows(sqlite3* db);

/// Whether a failed SQLite call (its result code `rc`) means the file is damaged, rather than
/// held, unwritable or out of room.
[[nodiscard]] bool IsDamage(int rc);
/// Whether `rc` means another connection holds the database.
[[nodiscard]] bool IsHeld(int rc);

}  // namespace platform
