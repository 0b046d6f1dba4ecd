/*
 * Keeps preferences and records in the browser's localStorage, reached through small JavaScript
 * functions that turn exceptions into return values. The typed getters and setters build a full
 * key with Join, then go through Read, Write or Remove. Those three share unsaved_, which holds
 * values the browser refused and is searched before localStorage, so a refused set can still be
 * read back during the run. The two functions at the end open the save: this store, or one in
 * memory.
 */
#include "platform/storage/WebStore.h"

#include <emscripten.h>

#include <charconv>

#include "platform/storage/MemoryStore.h"
#include "platform/storage/SaveStores.h"

namespace platform {
namespace {

// localStorage through the page. Any access may throw (storage disabled, quota full): a write
// then answers 0 and a read answers "none".

// The UTF-8 length of the value under the key, keeping the value for web_store_copy; -1: none.
// clang-format off
EM_JS(int, web_store_fetch, (const char* key, int keyLength), {
  try {
    const value = localStorage.getItem(UTF8ToString(key, keyLength));
    Module.webStoreValue = value;
    // A stored empty string answers 0, so -1 is left to mean a missing key or a failed access.
    return value === null ? -1 : lengthBytesUTF8(value);
  } catch (e) {
    return -1;
  }
});

// Call it right after a web_store_fetch that found a value. `size` must count the terminator
// stringToUTF8 writes, or the last byte is cut off.
EM_JS(void, web_store_copy, (char* out, int size), {
  stringToUTF8(Module.webStoreValue || "", out, size);
  Module.webStoreValue = null;
});

EM_JS(int, web_store_set, (const char* key, int keyLength, const char* value, int valueLength), {
  try {
    localStorage.setItem(UTF8ToString(key, keyLength), UTF8ToString(value, valueLength));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, web_store_remove, (const char* key, int keyLength), {
  try {
    localStorage.removeItem(UTF8ToString(key, keyLength));
  } catch (e) {
  }
});
// clang-format on

constexpr std::string_view IntTag = "i:";
constexpr std::string_view TextTag = "s:";

// `space` keeps equal keys of the two kinds apart: prefix "a/" and key "day" give "a/pref/day" or
// "a/record/day".
std::string Join(const std::string& prefix, std::string_view space, std::string_view key) {
  std::string full;
  full.reserve(prefix.size() + space.size() + key.size());
  full.append(prefix).append(space).append(key);
  return full;
}

}  // namespace

WebStore::WebStore(std::string prefix, StoreProblemSink sink)
    : prefix_(std::move(prefix)), problems_(std::move(sink)) {}

std::optional<std::string> WebStore::Read(const std::string& fullKey) const {
  // A refused value is newer than what localStorage may still hold under the key, so it wins.
  if (auto it = unsaved_.find(fullKey); it != unsaved_.end()) return it->second;
  const int length = web_store_fetch(fullKey.data(), static_cast<int>(fullKey.size()));
  if (length < 0) return std::nullopt;
  std::string value(static_cast<std::size_t>(length) + 1, '\0');  // room for the terminator
  web_store_copy(value.data(), length + 1);
  value.resize(static_cast<std::size_t>(length));
  return value;
}

void WebStore::Write(const std::string& fullKey, std::string value) {
  if (web_store_set(fullKey.data(), static_cast<int>(fullKey.size()), value.data(),
                    static_cast<int>(value.size()))) {
    // An older refused value left here would hide the one just stored from Read.
    unsaved_.erase(fullKey);
    return;
  }
  unsaved_.insert_or_assign(fullKey, std::move(value));
  // Reported under the prefix, not the full key, so a full storage gives one report per store.
  problems_.Report(prefix_,
                   "the browser refused to store more (storage full or disabled); "
                   "progress from now on lasts only until the page is closed");
}

void WebStore::Remove(const std::string& fullKey) {
  unsaved_.erase(fullKey);
  web_store_remove(fullKey.data(), static_cast<int>(fullKey.size()));
}

std::int32_t WebStore::GetInt(std::string_view key, std::int32_t defaultValue) {
  const std::string full = Join(prefix_, "pref/", key);
  const auto value = Read(full);
  // A value of the other kind counts as absent and is not reported.
  if (!value || !value->starts_with(IntTag)) return defaultValue;
  std::int32_t number = 0;
  const char* end = value->data() + value->size();
  const auto [at, error] = std::from_chars(value->data() + IntTag.size(), end, number);
  // The number must fill the rest of the value: "i:42" gives 42, while "i:42x", "i:" and numbers
  // beyond 32 bits give the default.
  if (error != std::errc() || at != end) {
    problems_.Report(full, "not a whole number: \"" + *value + "\"; the default is used");
    return defaultValue;
  }
  return number;
}

void WebStore::SetInt(std::string_view key, std::int32_t value) {
  Write(Join(prefix_, "pref/", key), std::string(IntTag) + std::to_string(value));
}

std::string WebStore::GetString(std::string_view key, std::string_view defaultValue) {
  const auto value = Read(Join(prefix_, "pref/", key));
  if (!value || !value->starts_with(TextTag)) return std::string(defaultValue);
  return value->substr(TextTag.size());
}

void WebStore::SetString(std::string_view key, std::string_view value) {
  Write(Join(prefix_, "pref/", key), std::string(TextTag).append(value));
}

bool WebStore::HasKey(std::string_view key) {
  return Read(Join(prefix_, "pref/", key)).has_value();
}

void WebStore::DeleteKey(std::string_view key) { Remove(Join(prefix_, "pref/", key)); }

std::optional<std::string> WebStore::LoadText(std::string_view key) {
  return Read(Join(prefix_, "record/", key));
}

void WebStore::SaveText(std::string_view key, std::string_view json) {
  Write(Join(prefix_, "record/", key), std::string(json));
}

SaveStores OpenPlatformSave(const std::filesystem::path& saveDirectory, StoreProblemSink sink) {
  // One store serves both roles, so they share unsaved_ and the single report of a refused write.
  auto store = std::make_shared<WebStore>(saveDirectory.generic_string() + "/", std::move(sink));
  return {store, store};
}

SaveStores OpenFreshSave(StoreProblemSink sink) {
  auto store = std::make_shared<MemoryStore>(std::move(sink));
  return {store, store};
}

}  // namespace platform
