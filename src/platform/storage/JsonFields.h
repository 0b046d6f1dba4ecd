/*
 * Turns parsed JSON into typed C++ values, choosing a branch from the target type at compile time.
 * Read handles one value and calls itself for enums, list elements and map entries; for a record
 * it runs ReadField on each entry of Fields(), which calls Read again. A failure travels back up
 * as false plus a path that record, list and map levels extend through Inside, so the caller can
 * name the bad spot.
 */
#pragma once

// How record fields are read from JSON; the public operations are in JsonRecord.h.

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/storage/RecordFields.h"

namespace platform {

namespace record_detail {

using Json = nlohmann::ordered_json;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsTextMap : std::false_type {};
template <class T, class C, class A>
struct IsTextMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class>
inline constexpr bool Unsupported = false;

// Joins a field's name to the path of the bad value inside it.
inline std::string Inside(std::string_view name, const std::string& inner) {
  if (inner.empty()) return std::string(name);
  // An index or key in brackets joins without a dot: "shops" with "[2].level" gives
  // "shops[2].level", while "shop" with "level" gives "shop.level".
  return std::string(name) + (inner[0] == '[' ? "" : ".") + inner;
}

template <class T>
bool Read(const Json& in, T& value, std::string& where);

template <class T>
void ReadField(const Json& in, const char* name, T& field, bool& ok, std::string& where) {
  auto it = in.find(name);
  // A missing key is no failure: the field keeps what it held and the result stays true.
  if (it == in.end()) return;
  std::string inner;
  if (!Read(*it, field, inner)) {
    // Only the first failure sets the path; later fields are still read but leave it alone.
    if (ok) where = Inside(name, inner);
    ok = false;
  }
}

// Reads `in` into `value`; false (with the path of the first bad value) when something did not
// fit. A record applies its fitting fields; any other value is all or nothing.
template <class T>
bool Read(const Json& in, T& value, std::string& where) {
  if constexpr (JsonRecordType<T>) {
    if (!in.is_object()) return false;
    bool ok = true;
    std::apply(
        [&](const auto&... f) { (ReadField(in, f.name, value.*(f.member), ok, where), ...); },
        T::Fields());
    return ok;
  } else if constexpr (std::is_same_v<T, bool>) {
    // Tested ahead of the integral branch, since bool is an integral type too and would otherwise
    // take numbers.
    if (!in.is_boolean()) return false;
    value = in.get<bool>();
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!in.is_string()) return false;
    value = in.get<std::string>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!Read(in, raw, where)) return false;
    value = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    // The library parses literals without a minus sign as unsigned. Read as signed,
    // 18446744073709551615 would turn into -1 and pass the range check.
    if (in.is_number_unsigned()) {
      auto u = in.get<std::uint64_t>();
      if (!std::in_range<T>(u)) return false;
      value = static_cast<T>(u);
      return true;
    }
    if (!in.is_number_integer()) return false;
    auto s = in.get<std::int64_t>();
    if (!std::in_range<T>(s)) return false;
    value = static_cast<T>(s);
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!in.is_number()) return false;
    double d = in.get<double>();
    // Checked before the cast, because converting a double beyond the target's range is undefined:
    // 1e300 is refused for a float.
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
      return false;
    }
    value = static_cast<T>(d);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!in.is_array()) return false;
    // Filled aside and moved in at the end, so a bad third element leaves the old list whole.
    T out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
      typename T::value_type e{};
      std::string inner;
      if (!Read(in[i], e, inner)) {
        where = Inside("[" + std::to_string(i) + "]", inner);
        return false;
      }
      out.push_back(std::move(e));
    }
    value = std::move(out);
    return true;
  } else if constexpr (IsTextMap<T>::value) {
    if (!in.is_object()) return false;
    T out;
    for (const auto& [key, json] : in.items()) {
      typename T::mapped_type e{};
      std::string inner;
      if (!Read(json, e, inner)) {
        where = Inside("[\"" + key + "\"]", inner);
        return false;
      }
      out.emplace(key, std::move(e));
    }
    value = std::move(out);
    return true;
  } else {
    static_assert(Unsupported<T>, "no JSON form for this field type");
  }
}

}  // namespace record_detail

}  // namespace platform
