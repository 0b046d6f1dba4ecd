/*
 * Implements both store interfaces in one object over in-memory maps, so everything set is gone
 * when the object is destroyed.
 */
#pragma once

#include <map>
#include <variant>

#include "platform/storage/PreferenceStore.h"
#include "platform/storage/RecordStore.h"

namespace platform {

/// Preferences and records held in memory only: for tests and for runs that keep no save.
class MemoryStore final : public PreferenceStore, public RecordStore {
 public:
  explicit MemoryStore(StoreProblemSink sink = PrintStoreProblem) : problems_(std::move(sink)) {}

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) override;
  void SetInt(std::string_view key, std::int32_t value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;

  std::optional<std::string> LoadText(std::string_view key) override;
  void SaveText(std::string_view key, std::string_view json) override;

  // Both base classes declare this function; the single override answers for either.
  StoreProblems& Problems() override { return problems_; }

 private:
  // One value per key, of whichever kind was set last. std::less<> lets find take a string_view
  // without building a string.
  std::map<std::string, std::variant<std::int32_t, std::string>, std::less<>> preferences_;
  std::map<std::string, std::string, std::less<>> records_;
  StoreProblems problems_;
};

}  // namespace platform
