#pragma once

// JSON that comes from outside the program: scene and template files, data assets, settings,
// saved records. Include only where such text is parsed.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

/// The deepest nesting of arrays and objects accepted from outside. Walking, copying and
/// printing a parsed value recurse once a level, so text nested far deeper would exhaust the
/// stack; the deepest file we ship (the level) nests 22 levels.
inline constexpr int MaxJsonDepth = 100;

namespace json_input_detail {

// Where the parser stopped and why, without keeping any value (exceptions may be off).
template <class Json>
struct ErrorOnly final : nlohmann::json_sax<Json> {
  using Number = typename Json::number_integer_t;
  using Unsigned = typename Json::number_unsigned_t;
  using Float = typename Json::number_float_t;
  std::string message;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(Number) override { return true; }
  bool number_unsigned(Unsigned) override { return true; }
  bool number_float(Float, const std::string&) override { return true; }
  bool string(std::string&) override { return true; }
  bool binary(typename Json::binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(std::string&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) override {
    message = error.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." -> "line 1, ..."
    if (const auto at = message.find(" at line "); at != std::string::npos)
      message.erase(0, at + 4);
    return false;
  }
};

}  // namespace json_input_detail

/// Why `text` nests arrays and objects deeper than `maxDepth` ("nested deeper than 100 levels at
/// line 3"), or empty when it does not. Reads the text once, without parsing it.
inline std::string JsonNestingProblem(std::string_view text, int maxDepth = MaxJsonDepth) {
  int depth = 0;
  std::size_t line = 1;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') ++line;
    if (inString) {
      if (c == '\\')
        ++i;  // an escaped quote does not end the string
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth)
        return "arrays and objects nested deeper than " + std::to_string(maxDepth) +
               " levels at line " + std::to_string(line);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return {};
}

/// `text` parsed, or a discarded value (see is_discarded) with the reason in `error`: too deep,
/// or "not valid JSON: line 1, column 12: <what the parser expected>". Never throws.
template <class Json = nlohmann::ordered_json>
Json ParseOutsideJson(std::string_view text, std::string& error) {
  if (std::string deep = JsonNestingProblem(text); !deep.empty()) {
    error = std::move(deep);
    return Json(Json::value_t::discarded);
  }
  Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) {
    json_input_detail::ErrorOnly<Json> why;
    Json::sax_parse(text, &why);
    error = "not valid JSON: " + why.message;
  }
  return value;
}

}  // namespace platform
