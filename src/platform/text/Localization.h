#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/ContentError.h"

namespace platform {

/// The game's texts in every language it speaks, from a term table: a CSV file whose header is
/// "Key" followed by one column per language ("English", "Chinese", "Chinese (Taiwan)"), then
/// one row per term key ("mission/content/Money"). Main thread.
class Localization {
 public:
  /// Replaces the table with the CSV `text` (named `file` in errors). On a problem returns false
  /// with the reason and keeps the table it had. The current language stays when the new table
  /// has it, else becomes its first language.
  bool LoadCsv(std::string_view text, std::string_view file, ContentError* error = nullptr);
  /// As LoadCsv, from a file (assets/localization/terms.csv).
  bool LoadFile(const std::filesystem::path& file, ContentError* error = nullptr);

  /// The table's languages, in column order.
  [[nodiscard]] const std::vector<std::string>& Languages() const { return languages_; }
  /// Makes `name` the current language; false, and nothing changes, when the table has no such
  /// column. Listeners hear of every change.
  bool SetCurrentLanguage(std::string_view name);
  [[nodiscard]] const std::string& CurrentLanguage() const;

  [[nodiscard]] bool HasTerm(std::string_view key) const;
  /// The text of `key` in the current language; where that is empty, in English (the first
  /// language when the table has no English); where that is empty too, the key itself.
  [[nodiscard]] std::string Term(std::string_view key) const;
  /// The text of `key` in one language, without fallback ("" when absent).
  [[nodiscard]] std::string TermIn(std::string_view key, std::string_view language) const;
  /// The table's keys in row order.
  [[nodiscard]] const std::vector<std::string>& Keys() const { return keys_; }

  /// Calls `listener` after each change of the current language; returns its id.
  int AddLanguageListener(std::function<void()> listener);
  void RemoveLanguageListener(int id);

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  [[nodiscard]] int LanguageIndex(std::string_view name) const;
  [[nodiscard]] const std::string* Text(std::string_view key, int language) const;

  std::vector<std::string> languages_;
  std::vector<std::vector<std::string>> texts_;  // per row: one text per language
  std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> rows_;
  std::vector<std::string> keys_;
  int current_ = 0;
  int fallback_ = 0;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextListener_ = 1;
};

}  // namespace platform
