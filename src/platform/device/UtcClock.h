#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A calendar date and time of day in UTC (proleptic Gregorian calendar).
struct UtcDateTime {
  int year = 1970;
  int month = 1;   ///< 1..12
  int day = 1;     ///< 1..31
  int hour = 0;    ///< 0..23
  int minute = 0;  ///< 0..59
  int second = 0;  ///< 0..59
  auto operator<=>(const UtcDateTime&) const = default;

  /// The same day at 00:00:00.
  [[nodiscard]] UtcDateTime Date() const { return {year, month, day}; }
};

/// Seconds since 1970-01-01 00:00:00 UTC.
[[nodiscard]] std::int64_t ToUnixSeconds(const UtcDateTime& t);
[[nodiscard]] UtcDateTime FromUnixSeconds(std::int64_t seconds);

/// The date as eight digits, year, month, day: "20261222".
[[nodiscard]] std::string FormatDate(const UtcDateTime& t);
/// Date and time as "yyyyMMddHH:mm:ss" (no separator before the hour): "2026122207:05:09".
[[nodiscard]] std::string FormatDateTime(const UtcDateTime& t);
/// Reads FormatDate's form; nothing for other text or a date that does not exist.
[[nodiscard]] std::optional<UtcDateTime> ParseDate(std::string_view text);
/// Reads FormatDateTime's form; nothing for other text or a time that does not exist.
[[nodiscard]] std::optional<UtcDateTime> ParseDateTime(std::string_view text);

/// Reads an ISO 8601 UTC time: "2026-03-14T09:30:00Z", with or without the seconds, the "Z" or
/// the time of day (then midnight); a space may stand for the "T". Nothing for other text, for
/// a zone offset, or for a time that does not exist.
[[nodiscard]] std::optional<UtcDateTime> ParseIsoDateTime(std::string_view text);

/// The current UTC date and time. The game asks through this so tests can fix the day.
class UtcClock {
 public:
  virtual ~UtcClock() = default;
  [[nodiscard]] virtual UtcDateTime Now() const = 0;
};

/// The system's clock.
class SystemUtcClock final : public UtcClock {
 public:
  [[nodiscard]] UtcDateTime Now() const override;
};

/// A clock that starts at a given time and runs on by `elapsed` (seconds since it started).
class StartedUtcClock final : public UtcClock {
 public:
  StartedUtcClock(UtcDateTime start, std::function<double()> elapsed)
      : start_(ToUnixSeconds(start)), elapsed_(std::move(elapsed)) {}
  [[nodiscard]] UtcDateTime Now() const override;

 private:
  std::int64_t start_;
  std::function<double()> elapsed_;
};

/// A clock that shows what a test sets.
class FixedUtcClock final : public UtcClock {
 public:
  explicit FixedUtcClock(UtcDateTime now = {}) : now_(now) {}
  [[nodiscard]] UtcDateTime Now() const override { return now_; }
  void Set(UtcDateTime now) { now_ = now; }
  /// Moves the time on by `seconds` (back when negative).
  void Advance(std::int64_t seconds) { now_ = FromUnixSeconds(ToUnixSeconds(now_) + seconds); }

 private:
  UtcDateTime now_;
};

}  // namespace platform
