#pragma once

#include <filesystem>
#include <memory>

#include "platform/storage/PreferenceStore.h"
#include "platform/storage/RecordStore.h"
#include "platform/storage/SaveTransaction.h"

namespace platform {

/// The desktop save: one SQLite database, `cortado.db`, in the save directory (preferences and
/// records in tables of their own). Each set is its own committed transaction in write-ahead
/// mode, so a process that is killed keeps every set that returned; sets made inside a
/// transaction are committed together when it closes. The log is copied into the database and
/// synced by a background thread (SqliteLogCopier), never inside a set, within about two
/// seconds of a set, so a power cut loses at most the sets of those seconds and never damages
/// the file. Main thread, except that thread.
class SqliteStore final : public PreferenceStore, public RecordStore, public SaveTransactions {
 public:
  /// Opens or creates `saveDirectory`/cortado.db, judging the file before anything in it
  /// changes (CheckSqliteSave). A damaged file, or another program's database, is kept aside
  /// as it was ("cortado.db.broken-<UTC time>") and a fresh save gets every row of it that
  /// could be read. A file another program holds, or one that cannot be written (read-only,
  /// no room), is left alone and the run plays on in memory from what could be read; so it
  /// does when the file stops taking sets while the game runs. Each is reported to `sink` once.
  explicit SqliteStore(const std::filesystem::path& saveDirectory,
                       StoreProblemSink sink = PrintStoreProblem);
  /// A save in memory only, gone with the store (`--fresh`).
  explicit SqliteStore(StoreProblemSink sink = PrintStoreProblem);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) override;
  void SetInt(std::string_view key, std::int32_t value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;

  std::optional<std::string> LoadText(std::string_view key) override;
  void SaveText(std::string_view key, std::string_view json) override;

  void BeginTransaction() override;
  void CommitTransaction() override;

  StoreProblems& Problems() override { return problems_; }

  /// False when this run keeps its values in memory because no database could be written.
  [[nodiscard]] bool IsPersistent() const;
  /// The database file (empty when not persistent).
  [[nodiscard]] const std::filesystem::path& File() const;

 private:
  struct Database;
  // Runs `step` (a set; it returns SQLite's result) and deals with its failure; true when the
  // set is stored.
  template <class Step>
  bool Set(std::string_view key, const char* done, Step step);
  // The file could not take a set (`reason`): the run goes on from a copy of it in memory.
  void KeepInMemory(const std::string& reason);

  StoreProblems problems_;
  std::unique_ptr<Database> db_;
};

}  // namespace platform
