#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/storage/SaveStores.h"

namespace platform {

/// The kill tests' side journal (`cortado --journal FILE`): wraps the save so that every value
/// the game stores is appended to FILE, one JSON object a line, before the save takes it, and
/// an acknowledgement once the save has it durably:
///
///   {"set":"Coin","int":120}  {"set":"Settings","text":"{...}"}  {"record":"Shop1","json":"{...}"}
///   {"delete":"Key"}  {"ack":true}  {"problem":"..."}  {"mark":"playing"}
///
/// An ack covers every value written before it (a transaction's at its commit). Being the one
/// place where saves pass, it journals whatever state the game comes to store. A killed game
/// leaves at most its last line cut short. Main thread.
class SaveJournal final : public PreferenceStore, public RecordStore, public SaveTransactions {
 public:
  /// Appends to `file`; Wrap gives it the save.
  explicit SaveJournal(const std::filesystem::path& file);
  ~SaveJournal() override;
  SaveJournal(const SaveJournal&) = delete;
  SaveJournal& operator=(const SaveJournal&) = delete;

  /// False when the file could not be opened (nothing is journaled then).
  [[nodiscard]] bool IsOpen() const { return out_ != nullptr; }
  /// A sink for the wrapped save's problems: each goes into the journal, then to `next`.
  StoreProblemSink Sink(StoreProblemSink next = PrintStoreProblem);
  /// Puts the journal in front of `save`; the stores to hand the game are this one.
  void Wrap(SaveStores save);
  /// Notes a moment of the run ("playing": the game has started).
  void Mark(std::string_view what);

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
  StoreProblems& Problems() override { return save_.preferences->Problems(); }

 private:
  // Appends `line` and a newline in one write.
  void Append(std::string line);
  void AckUnlessInTransaction();

  std::FILE* out_ = nullptr;
  SaveStores save_;
  int transactions_ = 0;
};

}  // namespace platform
