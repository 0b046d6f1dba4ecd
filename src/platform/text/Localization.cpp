/*
 * Parses a CSV term table into a grid of texts, one row per key and one column per language, and
 * looks texts up in it. A load builds everything in locals and moves it into the members only
 * after the last row has passed, so a failed load changes nothing. Lookups go from the key through
 * rows_ to a row of texts_, then take the column given by current_ or fallback_. Both are indexes
 * into languages_, so each load works them out again.
 */
#include "platform/text/Localization.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/text/Csv.h"

namespace platform {

bool Localization::LoadCsv(std::string_view text, std::string_view file, ContentError* error) {
  auto fail = [&](std::string message) {
    if (error) *error = ContentError{std::string(file), "", "", std::move(message)};
    return false;
  };
  std::string csvError;
  auto rows = ParseCsv(text, &csvError);
  if (!rows) return fail(csvError);
  // Requiring two columns guarantees at least one language after a load, so column 0 is a valid
  // default for current_ and fallback_.
  if (rows->empty() || rows->front().size() < 2 || rows->front()[0] != "Key") {
    return fail("the first line must be Key followed by the language names");
  }
  const std::vector<std::string>& header = rows->front();
  std::vector<std::string> languages(header.begin() + 1, header.end());
  std::vector<std::vector<std::string>> texts;
  std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> byKey;
  std::vector<std::string> keys;
  for (std::size_t r = 1; r < rows->size(); ++r) {
    std::vector<std::string>& row = (*rows)[r];
    if (row.size() == 1 && row[0].empty()) continue;  // a blank line
    if (row[0].empty()) return fail("row " + std::to_string(r + 1) + " has no key");
    if (row.size() > header.size()) {
      return fail("term '" + row[0] + "' has more fields than there are languages");
    }
    // The stored number is the row's index in texts, not r, because blank lines are skipped.
    if (!byKey.emplace(row[0], texts.size()).second) {
      return fail("term '" + row[0] + "' appears twice");
    }
    keys.push_back(row[0]);
    // Pads short rows with empty texts, so Text can index any language without a size check. With
    // the header Key,English,Chinese the row "a,Hi" is stored as {"Hi", ""}, and Term in Chinese
    // falls back to "Hi".
    row.resize(header.size());
    texts.emplace_back(std::make_move_iterator(row.begin() + 1),
                       std::make_move_iterator(row.end()));
  }

  // Copied by name before languages_ is replaced, since the language may sit in another column of
  // the new table.
  const std::string current = languages_.empty() ? std::string() : CurrentLanguage();
  languages_ = std::move(languages);
  texts_ = std::move(texts);
  rows_ = std::move(byKey);
  keys_ = std::move(keys);
  fallback_ = std::max(0, LanguageIndex("English"));
  const int kept = LanguageIndex(current);
  // A language that only moved column, say from 1 to 2, notifies nobody. The first load is silent
  // too, as current is then empty.
  const bool changed = kept < 0 && !current.empty();
  current_ = std::max(0, kept);
  if (changed) {
    for (const auto& [id, listener] : std::vector(listeners_)) listener();
  }
  return true;
}

bool Localization::LoadFile(const std::filesystem::path& file, ContentError* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = ContentError{file.string(), "", "", "cannot be read"};
    return false;
  }
  const std::string text(std::istreambuf_iterator<char>(in), {});
  return LoadCsv(text, file.string(), error);
}

int Localization::LanguageIndex(std::string_view name) const {
  auto it = std::find(languages_.begin(), languages_.end(), name);
  return it == languages_.end() ? -1 : static_cast<int>(it - languages_.begin());
}

bool Localization::SetCurrentLanguage(std::string_view name) {
  const int index = LanguageIndex(name);
  if (index < 0) return false;
  if (index == current_) return true;
  current_ = index;
  // A copy: a listener may add or remove listeners.
  for (const auto& [id, listener] : std::vector(listeners_)) listener();
  return true;
}

const std::string& Localization::CurrentLanguage() const {
  static const std::string NoLanguage;
  return languages_.empty() ? NoLanguage : languages_[static_cast<std::size_t>(current_)];
}

// Null stands for an unknown key, an unknown language (-1) or an empty text. The pointer leads
// into texts_, so it must not be kept across a load.
const std::string* Localization::Text(std::string_view key, int language) const {
  auto it = rows_.find(key);
  if (it == rows_.end() || language < 0) return nullptr;
  const std::string& text = texts_[it->second][static_cast<std::size_t>(language)];
  return text.empty() ? nullptr : &text;
}

bool Localization::HasTerm(std::string_view key) const { return rows_.find(key) != rows_.end(); }

std::string Localization::Term(std::string_view key) const {
  if (const std::string* text = Text(key, current_)) return *text;
  if (const std::string* text = Text(key, fallback_)) return *text;
  return std::string(key);
}

std::string Localization::TermIn(std::string_view key, std::string_view language) const {
  const std::string* text = Text(key, LanguageIndex(language));
  return text ? *text : std::string();
}

int Localization::AddLanguageListener(std::function<void()> listener) {
  // Ids count up from 1 and are not reused after a removal.
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void Localization::RemoveLanguageListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace platform
