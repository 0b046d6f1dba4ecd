#pragma once

// Records saved as JSON: a record names its fields once, in declaration order,
//
//   struct SettingsData {
//     bool music = true;
//     bool sound = true;
//     static constexpr auto Fields() {
//       return std::tuple{platform::Field("music", &SettingsData::music),
//                         platform::Field("sound", &SettingsData::sound)};
//     }
//   };
//
// and is written with its fields by name in that order: enums as integers, booleans as
// true/false, nested records as objects, lists as arrays, text-keyed maps as objects.
// Reading overwrites only the fields present; a field whose JSON value has the wrong type (or
// does not fit) keeps its value. Include this only where records are read or written.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/scene/JsonInput.h"
#include "platform/storage/JsonFields.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/RecordStore.h"

namespace platform {

/// The record as compact JSON text, fields in declaration order.
template <JsonRecordType T>
std::string ToJson(const T& record) {
  std::string text;
  record_detail::Append(record, text);
  return text;
}

/// The record as a JSON value, fields in declaration order.
template <JsonRecordType T>
nlohmann::ordered_json ToJsonValue(const T& record) {
  return nlohmann::ordered_json::parse(ToJson(record));
}

/// Overwrites the fields of `record` that `json` holds. Returns false, with a reason in `error`,
/// when the value is not an object (nothing changes) or some field did not fit (that field keeps
/// its value, the others are applied).
template <JsonRecordType T>
bool OverwriteFromJsonValue(const nlohmann::ordered_json& json, T& record,
                            std::string* error = nullptr) {
  std::string where;
  if (record_detail::Read(json, record, where)) return true;
  if (error) {
    *error = where.empty() ? "is not a JSON object"
                           : "field '" + where + "' has the wrong type or does not fit";
  }
  return false;
}

/// As OverwriteFromJsonValue, from text; broken JSON (or JSON nested deeper than any record,
/// MaxJsonDepth) changes nothing.
template <JsonRecordType T>
bool OverwriteFromJson(std::string_view json, T& record, std::string* error = nullptr) {
  std::string why;
  auto value = ParseOutsideJson(json, why);
  if (value.is_discarded()) {
    if (error) *error = std::move(why);
    return false;
  }
  return OverwriteFromJsonValue(value, record, error);
}

/// A new record (its defaults) with the fields `json` holds applied.
template <JsonRecordType T>
T FromJson(std::string_view json, std::string* error = nullptr) {
  T record{};
  OverwriteFromJson(json, record, error);
  return record;
}

/// Applies the record saved as text under `key` to `record`; nothing saved leaves it as it is.
/// A save that cannot be read is reported once and leaves `record` (or its bad fields) as it was.
template <JsonRecordType T>
void LoadPreference(PreferenceStore& store, std::string_view key, T& record) {
  if (!store.HasKey(key)) return;
  std::string error;
  if (!OverwriteFromJson(store.GetString(key), record, &error)) {
    store.Problems().Report(std::string(key), error);
  }
}

/// Saves `record` as JSON text under `key`; in the steady state without allocating.
template <JsonRecordType T>
void SavePreference(PreferenceStore& store, std::string_view key, const T& record) {
  store.SetString(key, record_detail::TextInSaveBuffer(record));
}

/// The value saved under `key` in the record store (a record, a list or a text-keyed map), over
/// `fallback`; an unreadable save yields `fallback` and is reported once.
template <class T>
T LoadRecord(RecordStore& store, std::string_view key, T fallback) {
  auto text = store.LoadText(key);
  if (!text) return fallback;
  std::string why;
  auto json = ParseOutsideJson(*text, why);
  std::string where;
  T loaded = fallback;
  if (!json.is_discarded() && record_detail::Read(json, loaded, where)) return loaded;
  std::string error = json.is_discarded() ? why
                      : where.empty()     ? "has the wrong shape"
                                          : "'" + where + "' has the wrong type or does not fit";
  store.Problems().Report(std::string(key), error);
  return fallback;
}

/// Saves `value` (a record, a list or a text-keyed map) under `key` in the record store; in the
/// steady state without allocating.
template <class T>
void SaveRecord(RecordStore& store, std::string_view key, const T& value) {
  store.SaveText(key, record_detail::TextInSaveBuffer(value));
}

}  // namespace platform
