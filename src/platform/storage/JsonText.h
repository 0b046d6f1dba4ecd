#pragma once

// How record fields become compact JSON text; the public operations are in JsonRecord.h.
// The text is appended to the caller's buffer: saves are written on every coin, and a buffer
// kept between them allocates nothing once it has grown. The text is the JSON library's
// compact form (nlohmann's dump()), byte for byte, so saves read and compare as before.

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "platform/scene/ShortestDecimal.h"
#include "platform/storage/JsonFields.h"

namespace platform::record_detail {

/// `text` as a quoted JSON string.
inline void AppendQuoted(std::string_view text, std::string& out) {
  // Text beyond ASCII goes through the library, which checks that it is UTF-8 (and refuses it
  // as it always did when it is not); the game's own texts are ASCII.
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) {
      out += nlohmann::ordered_json(text).dump();
      return;
    }
  static constexpr char Hex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += Hex[c >> 4];
          out += Hex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

inline void AppendNumber(double value, std::string& out) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char text[64];
  out.append(text, nlohmann::detail::to_chars(text, text + sizeof text, value));
}

template <class T>
void Append(const T& value, std::string& out) {
  if constexpr (JsonRecordType<T>) {
    out += '{';
    bool first = true;
    const auto field = [&](const auto& f) {
      if (!first) out += ',';
      first = false;
      AppendQuoted(f.name, out);
      out += ':';
      Append(value.*(f.member), out);
    };
    std::apply([&](const auto&... f) { (field(f), ...); }, T::Fields());
    out += '}';
  } else if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendQuoted(value, out);
  } else if constexpr (std::is_enum_v<T>) {
    Append(static_cast<std::underlying_type_t<T>>(value), out);
  } else if constexpr (std::is_integral_v<T>) {
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
  } else if constexpr (std::is_same_v<T, float>) {
    AppendNumber(ShortestDecimal(value), out);
  } else if constexpr (std::is_floating_point_v<T>) {
    AppendNumber(static_cast<double>(value), out);
  } else if constexpr (IsVector<T>::value) {
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i > 0) out += ',';
      Append(static_cast<const typename T::value_type&>(value[i]), out);
    }
    out += ']';
  } else if constexpr (IsTextMap<T>::value) {
    out += '{';
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (it != value.begin()) out += ',';
      AppendQuoted(it->first, out);
      out += ':';
      Append(it->second, out);
    }
    out += '}';
  } else {
    static_assert(Unsupported<T>, "no JSON form for this field type");
  }
}

/// `value` as JSON text in a buffer this thread keeps between saves; good until the next call.
template <class T>
const std::string& TextInSaveBuffer(const T& value) {
  thread_local std::string buffer;
  buffer.clear();
  Append(value, buffer);
  return buffer;
}

}  // namespace platform::record_detail
