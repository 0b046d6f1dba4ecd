/*
 * Converts between calendar fields, Unix seconds and three text forms, and builds the running
 * clocks on those conversions. The parsers check length and separators first, then read fixed
 * digit positions, and finally have Exists refuse impossible dates and times. Both clocks here
 * work in whole Unix seconds and go through FromUnixSeconds for the calendar fields.
 */
#include "platform/device/UtcClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace platform {
namespace {

namespace chr = std::chrono;

// Reads exactly `count` decimal digits at `at`.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
  // Positions are not checked against the text's length, so callers must make sure that at + count
  // fits. Signs and spaces are refused like any other non-digit.
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The calendar check knows month lengths and leap years: 29 February passes in 2024 and fails in
// 2026. A leap second written as 60 is refused.
bool Exists(const UtcDateTime& t) {
  const chr::year_month_day date{chr::year(t.year), chr::month(static_cast<unsigned>(t.month)),
                                 chr::day(static_cast<unsigned>(t.day))};
  return date.ok() && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 &&
         t.second >= 0 && t.second < 60;
}

}  // namespace

std::int64_t ToUnixSeconds(const UtcDateTime& t) {
  // sys_days counts days from 1970-01-01, so 1970-01-02 01:00:00 becomes 1 * 86400 + 3600 = 90000.
  const chr::sys_days days{chr::year_month_day{chr::year(t.year),
                                               chr::month(static_cast<unsigned>(t.month)),
                                               chr::day(static_cast<unsigned>(t.day))}};
  return days.time_since_epoch().count() * 86400LL + t.hour * 3600LL + t.minute * 60LL + t.second;
}

UtcDateTime FromUnixSeconds(std::int64_t seconds) {
  // Rounding down rather than toward zero keeps inDay within 0..86399 for times before 1970: -1
  // falls on day -1 with 86399 left, which is 1969-12-31 23:59:59.
  const auto days = chr::floor<chr::days>(chr::sys_seconds(chr::seconds(seconds)));
  const chr::year_month_day date{days};
  const std::int64_t inDay = seconds - days.time_since_epoch().count() * 86400LL;
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(inDay / 3600),
          static_cast<int>(inDay / 60 % 60),
          static_cast<int>(inDay % 60)};
}

std::string FormatDate(const UtcDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d", t.year, t.month, t.day);
  return text;
}

std::string FormatDateTime(const UtcDateTime& t) {
  char text[48];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

std::optional<UtcDateTime> ParseDate(std::string_view text) {
  // The exact length makes the fixed positions below valid and rules out trailing text.
  if (text.size() != 8) return std::nullopt;
  auto year = Digits(text, 0, 4), month = Digits(text, 4, 2), day = Digits(text, 6, 2);
  if (!year || !month || !day) return std::nullopt;
  UtcDateTime t{*year, *month, *day};
  if (!Exists(t)) return std::nullopt;
  return t;
}

std::optional<UtcDateTime> ParseDateTime(std::string_view text) {
  // The date takes positions 0 to 7 and the hour follows directly, which puts the colons at 10 and
  // 13, as in "2026122207:05:09".
  if (text.size() != 16 || text[10] != ':' || text[13] != ':') return std::nullopt;
  auto date = ParseDate(text.substr(0, 8));
  auto hour = Digits(text, 8, 2), minute = Digits(text, 11, 2), second = Digits(text, 14, 2);
  if (!date || !hour || !minute || !second) return std::nullopt;
  UtcDateTime t{date->year, date->month, date->day, *hour, *minute, *second};
  // ParseDate has already checked the day; this catches times such as 24:00:00.
  if (!Exists(t)) return std::nullopt;
  return t;
}

std::optional<UtcDateTime> ParseIsoDateTime(std::string_view text) {
  // The "Z" goes first so that the length checks see the same text with or without it.
  if (!text.empty() && text.back() == 'Z') text.remove_suffix(1);
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  if (!year || !month || !day) return std::nullopt;
  UtcDateTime t{*year, *month, *day};
  // Whatever follows the date must match one of two exact lengths, so a zone offset is refused:
  // "T09:30+02:00" has 12 characters, neither 6 nor 9.
  const std::string_view time = text.substr(10);
  if (!time.empty()) {
    // "THH:MM" or "THH:MM:SS"
    if ((time.size() != 6 && time.size() != 9) || (time[0] != 'T' && time[0] != ' ') ||
        time[3] != ':' || (time.size() == 9 && time[6] != ':'))
      return std::nullopt;
    auto hour = Digits(time, 1, 2), minute = Digits(time, 4, 2);
    auto second = time.size() == 9 ? Digits(time, 7, 2) : std::optional<int>(0);
    if (!hour || !minute || !second) return std::nullopt;
    t.hour = *hour;
    t.minute = *minute;
    t.second = *second;
  }
  if (!Exists(t)) return std::nullopt;
  return t;
}

UtcDateTime StartedUtcClock::Now() const {
  // Without an elapsed function the clock stands still at its start. Part seconds are dropped, so
  // 59.9 counts as 59.
  const auto elapsed = static_cast<std::int64_t>(std::floor(elapsed_ ? elapsed_() : 0.0));
  return FromUnixSeconds(start_ + elapsed);
}

UtcDateTime SystemUtcClock::Now() const {
  // The system clock ticks finer than a second, so it is rounded down to the second in progress.
  const auto now = chr::floor<chr::seconds>(chr::system_clock::now());
  return FromUnixSeconds(now.time_since_epoch().count());
}

}  // namespace platform
