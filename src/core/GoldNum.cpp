/*
 * Turns money texts into a value and a power-of-1000 unit, and back into a short text. The
 * constructor finds the suffix, reads the number and then shifts the value between units until it
 * is short to print. GoldCountText prints whole numbers in the base unit, and one decimal plus the
 * suffix above it. For example, "1234" becomes 1.234 in unit K and prints as "1.2K".
 */
#include "core/GoldNum.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace game {
namespace {

// Indexed by GoldUnit's value, so the order and the count must match that enum.
constexpr std::array<std::string_view, 32> UnitNames = {
    "N",   "K",   "M",   "B",   "T",   "Qua", "Qui", "Sex", "Sep", "Oct", "Non",
    "Dec", "Und", "Duo", "Tre", "Qtd", "Qqd", "Sed", "Std", "NN",  "OO",  "PP",
    "QQ",  "RR",  "SS",  "TT",  "UU",  "VV",  "WW",  "XX",  "YY",  "ZZ"};
constexpr int HighestUnit = static_cast<int>(GoldUnit::YY);

std::string_view TrimChars(std::string_view s, std::string_view chars) {
  const std::size_t first = s.find_first_not_of(chars);
  if (first == std::string_view::npos) return {};
  const std::size_t last = s.find_last_not_of(chars);
  return s.substr(first, last - first + 1);
}

// Rounds to one decimal as decimal arithmetic does: the double is first cut to 15 significant
// digits, then rounded half to even. That is why 1.45 (really 1.4499999...) rounds to 1.4.
double RoundOneDecimalHalfEven(double value) {
  if (value == 0.0 || !std::isfinite(value)) return value;
  const bool negative = value < 0;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));  // d.dddddddddddddde±x
  std::int64_t mantissa = 0;                                        // the 15 digits
  for (const char* p = buffer; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') mantissa = mantissa * 10 + (*p - '0');
  const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
  // value = mantissa * 10^(exponent - 14); tenths = mantissa * 10^(exponent - 13)
  const int shift = 13 - exponent;
  double tenths;
  if (shift <= 0) {
    tenths = static_cast<double>(mantissa) * std::pow(10.0, -shift);
  } else if (shift > 18) {
    // Values below 0.00001 round to zero, and their divisor of 10^19 or more would overflow 64
    // bits.
    tenths = 0.0;
  } else {
    std::int64_t divisor = 1;
    for (int i = 0; i < shift; ++i) divisor *= 10;
    std::int64_t q = mantissa / divisor;
    const std::int64_t r = mantissa % divisor;
    // For 1.45 the quotient is 14 with exactly half left over, and 14 is even, so it stays 1.4;
    // 1.35 gives 13, which is odd, and goes up to 1.4.
    if (2 * r > divisor || (2 * r == divisor && (q % 2) != 0)) ++q;
    tenths = static_cast<double>(q);
  }
  const double rounded = tenths / 10.0;
  return negative ? -rounded : rounded;
}

// The shortest fixed-point text that reads back as the same float: 1.2, 1000, 12.3.
std::string ShortestFloatText(float value) {
  char buffer[64];
  for (int decimals = 0; decimals <= 9; ++decimals) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  return buffer;
}

}  // namespace

std::string_view GoldUnitName(GoldUnit unit) { return UnitNames[static_cast<std::size_t>(unit)]; }

GoldNum::GoldNum(std::string_view value) {
  const std::string_view text = TrimChars(value, " \t\r\n\v\f");
  int unit = -1;
  // Highest first, so that "2NN" matches NN before the N it also ends with.
  for (int u = HighestUnit; u >= 0; --u)
    if (text.ends_with(UnitNames[static_cast<std::size_t>(u)])) {
      unit = u;
      break;
    }
  if (unit >= 0) {
    goldUnit = unit;
    const std::string number(TrimChars(text, UnitNames[static_cast<std::size_t>(unit)]));
    goldValue = static_cast<double>(std::strtof(number.c_str(), nullptr));
  } else {
    goldUnit = 0;
    goldValue = std::strtod(std::string(text).c_str(), nullptr);
  }
  // 600 becomes 0.6 K here, and the loop below brings it back to 600 N; 500 itself isn't divided.
  // Zero and negative amounts enter neither loop.
  while (goldValue > 500.0 && goldUnit <= HighestUnit - 1) {
    goldValue /= 1000.0;
    ++goldUnit;
  }
  if (goldValue > 0.0 && goldValue < 1.0) {
    while (goldUnit > 0) {
      goldValue *= 1000.0;
      --goldUnit;
      if (!(goldValue > 0.0 && goldValue < 1.0)) break;
    }
  }
}

const std::string& GoldNum::GoldCountText() {
  if (goldUnit == 0) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::trunc(goldValue));
    goldCountText = buffer;
    // Values between -1 and 0 truncate to negative zero, which prints with its sign.
    if (goldCountText == "-0") goldCountText = "0";
  } else {
    goldCountText = ShortestFloatText(static_cast<float>(RoundOneDecimalHalfEven(goldValue))) +
                    std::string(GoldUnitName(static_cast<GoldUnit>(goldUnit)));
  }
  return goldCountText;
}

}  // namespace game
