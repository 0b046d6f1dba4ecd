#pragma once

#include <cstdio>
#include <cstdlib>

namespace platform {

/// The float as the double of its shortest decimal form that reads back as the same float, so
/// 0.1f is written to JSON as 0.1 rather than 0.100000001490116. Through printf digits because
/// the browser's standard library has no floating-point to_chars.
inline double ShortestDecimal(float f) {
  char text[32];
  for (int digits = 1; digits <= 9; ++digits) {  // nine digits always read back exactly
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
    if (std::strtof(text, nullptr) == f) break;
  }
  return std::strtod(text, nullptr);
}

}  // namespace platform
