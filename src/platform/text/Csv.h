#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Rows of comma-separated fields (RFC 4180): a field in double quotes may hold commas, line
/// breaks and doubled quotes (""). Lines end in LF or CRLF; a leading UTF-8 byte-order mark and
/// a last line break are ignored. Nothing, with the reason and its line, when a quoted field is
/// not closed or text follows its closing quote.
std::optional<std::vector<std::vector<std::string>>> ParseCsv(std::string_view text,
                                                              std::string* error = nullptr);

}  // namespace platform
