/*
 * Keeps preferences and records in two separate maps, so the same key can exist in both without
 * clashing. Setting replaces whatever the key held, and reading an absent key gives the caller's
 * default for a preference or nothing for a record.
 */
#include "platform/storage/MemoryStore.h"

namespace platform {

std::int32_t MemoryStore::GetInt(std::string_view key, std::int32_t defaultValue) {
  auto it = preferences_.find(key);
  if (it == preferences_.end()) return defaultValue;
  // get_if gives null when the key holds a text, so the default comes back even though HasKey is
  // true.
  const auto* value = std::get_if<std::int32_t>(&it->second);
  return value ? *value : defaultValue;
}

void MemoryStore::SetInt(std::string_view key, std::int32_t value) {
  // Replaces a text under the same key as well; the kind changes with the value.
  preferences_.insert_or_assign(std::string(key), value);
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) {
  auto it = preferences_.find(key);
  if (it == preferences_.end()) return std::string(defaultValue);
  const auto* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
  preferences_.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryStore::HasKey(std::string_view key) {
  return preferences_.find(key) != preferences_.end();
}

void MemoryStore::DeleteKey(std::string_view key) {
  if (auto it = preferences_.find(key); it != preferences_.end()) preferences_.erase(it);
}

std::optional<std::string> MemoryStore::LoadText(std::string_view key) {
  auto it = records_.find(key);
  if (it == records_.end()) return std::nullopt;
  return it->second;
}

void MemoryStore::SaveText(std::string_view key, std::string_view json) {
  records_.insert_or_assign(std::string(key), std::string(json));
}

}  // namespace platform
