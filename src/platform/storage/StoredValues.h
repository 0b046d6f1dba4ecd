#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

/// What a save holds under each key it has written, as the save's one writer knows it: the
/// game stores the same value again and again (a mission report of a kind the day does not
/// ask for stores the day as it was), and a set of the bytes already stored need not touch the
/// file. Values are kept as their bytes; keeping a value of a known key in the room its last
/// one had allocates nothing. Main thread.
class StoredValues {
 public:
  /// Whether `key` is known to hold exactly this number (or text).
  [[nodiscard]] bool Holds(std::string_view key, std::int32_t number) const {
    const auto it = values_.find(key);
    return it != values_.end() && it->second.isNumber && it->second.number == number;
  }
  [[nodiscard]] bool Holds(std::string_view key, std::string_view text) const {
    const auto it = values_.find(key);
    return it != values_.end() && !it->second.isNumber && it->second.text == text;
  }

  /// After a set of this number (or text) to `key`: held if `stored`, else unknown.
  void Set(std::string_view key, std::int32_t number, bool stored) {
    if (!stored) return Forget(key);
    Value& v = At(key);
    v.isNumber = true;
    v.number = number;
    v.text.clear();
  }
  void Set(std::string_view key, std::string_view text, bool stored) {
    if (!stored) return Forget(key);
    Value& v = At(key);
    v.isNumber = false;
    v.number = 0;
    v.text.assign(text);
  }

  /// What `key` holds is not known (deleted, or a set that may have failed).
  void Forget(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
  }
  /// Nothing is known (a transaction was dropped).
  void Clear() { values_.clear(); }

 private:
  struct Value {
    bool isNumber = false;
    std::int32_t number = 0;
    std::string text;
  };
  Value& At(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Value{}).first;
    return it->second;
  }

  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform
