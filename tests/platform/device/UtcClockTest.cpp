/*
 * Checks conversion between calendar times, their saved and ISO text forms and Unix seconds, then
 * the clocks built on them. Parsers return an empty optional for text that does not fit exactly,
 * so the tests pair accepted forms with near misses. PrintTo sits in the namespace of the type it
 * prints, which is how GoogleTest finds it.
 */
#include <gtest/gtest.h>

#include "platform/device/UtcClock.h"

namespace platform {
// Failures show the time as text.
void PrintTo(const UtcDateTime& t, std::ostream* out) { *out << FormatDateTime(t); }
}  // namespace platform

namespace {

using platform::UtcDateTime;

TEST(UtcClock, DatesAndTimesUseTheSavedPatterns) {
  // Single-digit fields show that each is padded with zeros; the date runs straight into the hour
  // with no separator.
  const UtcDateTime t{2026, 3, 4, 7, 5, 9};
  EXPECT_EQ(platform::FormatDate(t), "20260304");
  EXPECT_EQ(platform::FormatDateTime(t), "2026030407:05:09");
  EXPECT_EQ(platform::ParseDate("20260304"), t.Date());
  EXPECT_EQ(platform::ParseDateTime("2026030407:05:09"), t);
  EXPECT_EQ(platform::FormatDateTime(UtcDateTime{2026, 12, 31, 23, 59, 59}), "2026123123:59:59");
}

TEST(UtcClock, TextThatIsNotADateOrTimeReadsAsNothing) {
  // The cases cover wrong length, an impossible month or day, 29 February outside a leap year, a
  // letter O in place of a zero and a leading space.
  for (const char* text : {"", "2026030", "202603041", "2026-3-4", "20261301", "20260230",
                           "20250229", "2026O304", " 20260304"}) {
    EXPECT_FALSE(platform::ParseDate(text).has_value()) << '"' << text << '"';
  }
  EXPECT_TRUE(platform::ParseDate("20240229").has_value()) << "a leap day";
  // Besides missing or extra characters, these reach just past each range: hour 24, minute 60 and
  // second 60.
  for (const char* text :
       {"20260304", "2026030407:05", "2026030424:00:00", "2026030407:60:00", "2026030407:05:60",
        "2026030407-05-09", "2026030407:05:09Z", "20260304 7:05:09"}) {
    EXPECT_FALSE(platform::ParseDateTime(text).has_value()) << '"' << text << '"';
  }
}

TEST(UtcClock, UnixSecondsRoundTripAcrossMonthYearAndLeapDays) {
  struct Case {
    UtcDateTime t;
    std::int64_t seconds;
  };
  // The last case lies before 1970. Division that rounds towards zero would put -1 on day 0, so
  // the day has to be rounded down: day -1, second 86399.
  const Case cases[] = {
      {{1970, 1, 1, 0, 0, 0}, 0},
      {{2000, 2, 29, 12, 0, 0}, 951825600},
      {{2026, 12, 22, 20, 10, 5}, 1797970205},
      {{1969, 12, 31, 23, 59, 59}, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ToUnixSeconds(c.t), c.seconds) << platform::FormatDateTime(c.t);
    EXPECT_EQ(platform::FromUnixSeconds(c.seconds), c.t) << c.seconds;
  }
}

TEST(UtcClock, AFixedClockMovesOnlyWhenTold) {
  platform::FixedUtcClock clock({2026, 12, 31, 23, 59, 30});
  EXPECT_EQ(clock.Now(), (UtcDateTime{2026, 12, 31, 23, 59, 30}));
  // 23:59:30 plus 31 seconds is one second past midnight, which carries through day, month and
  // year.
  clock.Advance(31);
  EXPECT_EQ(clock.Now(), (UtcDateTime{2027, 1, 1, 0, 0, 1})) << "past midnight into a new year";
  // Negative amounts go back; 86400 seconds is exactly one day.
  clock.Advance(-86400);
  EXPECT_EQ(clock.Now(), (UtcDateTime{2026, 12, 31, 0, 0, 1}));
  const platform::SystemUtcClock system;
  EXPECT_GE(system.Now().year, 2024);
}

TEST(UtcClock, IsoTimesOfTheCommandLineReadAsUtc) {
  struct Case {
    const char* text;
    UtcDateTime t;
  };
  // Seconds, the time of day and the trailing Z may each be left out, and what is missing reads as
  // zero. A space may stand in for the T.
  const Case cases[] = {
      {"2026-03-14T09:30:05Z", {2026, 3, 14, 9, 30, 5}},
      {"2026-03-14T09:30:05", {2026, 3, 14, 9, 30, 5}},
      {"2026-03-14T09:30Z", {2026, 3, 14, 9, 30, 0}},
      {"2026-03-14 23:59:59", {2026, 3, 14, 23, 59, 59}},
      {"2024-02-29", {2024, 2, 29}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ParseIsoDateTime(c.text), c.t) << c.text;
  // An offset such as +02:00 is refused, not converted, so a local time cannot pass for UTC.
  for (const char* text : {"", "Z", "2026-3-14", "20260314", "2026-03-14T", "2026-03-14T9:30",
                           "2026-03-14T09:30:05+02:00", "2026-03-14T24:00", "2025-02-29",
                           "2026-03-14T09:30:05ZZ", "2026-03-14X09:30"}) {
    EXPECT_FALSE(platform::ParseIsoDateTime(text).has_value()) << '"' << text << '"';
  }
}

TEST(UtcClock, AStartedClockRunsOnFromItsStart) {
  double elapsed = 0.0;
  // The lambda captures elapsed by reference, so each change to it below moves the clock without
  // any call to the clock itself.
  const platform::StartedUtcClock clock({2026, 12, 31, 23, 59, 58}, [&] { return elapsed; });
  EXPECT_EQ(clock.Now(), (UtcDateTime{2026, 12, 31, 23, 59, 58}));
  elapsed = 1.99;
  // 58 + 1.99 is 59.99, and the fraction is dropped, not rounded up into the next year.
  EXPECT_EQ(clock.Now(), (UtcDateTime{2026, 12, 31, 23, 59, 59})) << "whole seconds only";
  elapsed = 2.0;
  EXPECT_EQ(clock.Now(), (UtcDateTime{2027, 1, 1, 0, 0, 0})) << "into the new year";
}

}  // namespace
