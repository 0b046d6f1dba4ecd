#pragma once

#include <map>
#include <string>

#include "platform/storage/PreferenceStore.h"
#include "platform/storage/RecordStore.h"

namespace platform {

/// The browser's save: preferences and records in the page's localStorage, which outlives a
/// reload and a closed tab. Keys are `prefix` + "pref/" + key and `prefix` + "record/" + key;
/// preference values carry their kind ("i:42", "s:text"). Every set is written through at once
/// (there is no background thread in the browser, and none is needed). When the browser refuses
/// a write (quota full, storage disabled) the value is kept for this run, the game goes on, and
/// the problem is reported once. localStorage has no transactions, so sets cannot be grouped.
/// Main thread.
class WebStore final : public PreferenceStore, public RecordStore {
 public:
  explicit WebStore(std::string prefix, StoreProblemSink sink = PrintStoreProblem);

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) override;
  void SetInt(std::string_view key, std::int32_t value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;

  std::optional<std::string> LoadText(std::string_view key) override;
  void SaveText(std::string_view key, std::string_view json) override;

  StoreProblems& Problems() override { return problems_; }

 private:
  std::optional<std::string> Read(const std::string& fullKey) const;
  void Write(const std::string& fullKey, std::string value);
  void Remove(const std::string& fullKey);

  std::string prefix_;
  StoreProblems problems_;
  // Values the browser refused to store, by full key: read from here for the rest of the run.
  std::map<std::string, std::string, std::less<>> unsaved_;
};

}  // namespace platform
