#pragma once

// Small helpers of the desktop save's SQLite code (backend files only).

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::sqlite {

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

/// `sql` prepared on `db`, or null.
inline Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  return Statement(raw);
}

inline void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  // Static: the text outlives the step, and the statement is reset before the call returns.
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

inline std::string ColumnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
              : std::string();
}

/// The first column of the first row of `sql`, or nothing when it fails.
inline std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
  Statement s = Prepare(db, sql);
  if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
  return ColumnText(s.get(), 0);
}

}  // namespace platform::sqlite
