/*
 * Checks how an amount of money given as text becomes a short label, mostly through a table of
 * worked amounts whose third column is printed when a row fails. Further tests look at the value
 * and unit that the parser leaves in the fields, and hold the one-call helper to the same results.
 * No world or store is needed, because each case builds its own number from a string.
 */
#include <gtest/gtest.h>

#include "core/GoldNum.h"
#include "core/Utils.h"

namespace {

struct MoneyCase {
  const char* input;
  const char* shown;
  const char* why;
};

TEST(GoldNumTest, FormatsEveryWorkedAmount) {
  const MoneyCase cases[] = {
      {"0", "0", "zero has no unit"},
      {"500", "500", "at the scale-up threshold stays plain"},
      {"501", "501", "scaled to 0.501K and back down"},
      {"999", "999", "below 1000 prints plain"},
      {"1000", "1K", "a whole value prints without a point"},
      {"1234", "1.2K", "one decimal"},
      {"12345", "12.3K", "one decimal"},
      {"1250", "1.2K", "half to even rounds down to the even digit"},
      {"1350", "1.4K", "half to even rounds up to the even digit"},
      {"1450", "1.4K", "1.45 is 1.4499.. as a double but 1.45 at 15 digits: half to even"},
      {"1150", "1.2K", "1.15 is 1.1499.. as a double but 1.15 at 15 digits: half to even goes up"},
      {"499999", "500K", "rounding after scaling"},
      {"999950", "1000K", "rounding after scaling gives 1000K"},
      {"999999", "1000K", "rounding after scaling gives 1000K"},
      {"1000000", "1M", "unit M"},
      {"1050000", "1M", "1.05 half to even"},
      {"999950000", "1000M", "rounding after scaling at M"},
      {"134349999", "134.3M", "read as a double: a 32-bit float makes it 134350000: 134.4M"},
      {"2147483647", "2.1B", "the largest wallet"},
      {"-250", "-250", "negatives stay plain"},
      {"-2500", "-2500", "negatives are never scaled"},
      {"1.5K", "1.5K", "a text with a unit round-trips"},
      {" 42 ", "42", "white space is trimmed"},
  };
  // GoldCountText() has to run before goldCountText is read: the second check is that the call
  // leaves its result in that field.
  for (const MoneyCase& c : cases) {
    game::GoldNum num(c.input);
    EXPECT_EQ(num.GoldCountText(), c.shown) << c.input << ": " << c.why;
    EXPECT_EQ(num.goldCountText, c.shown) << "the text is kept";
  }
}

TEST(GoldNumTest, ParsesUnitsHighestFirst) {
  game::GoldNum k("1.5K");
  EXPECT_EQ(k.goldUnit, static_cast<int>(game::GoldUnit::K));
  EXPECT_DOUBLE_EQ(k.goldValue, 1.5);
  // "2NN" ends in N as well, so a parser that tried N before NN could stop at the shorter unit.
  game::GoldNum nn("2NN");
  EXPECT_EQ(nn.goldUnit, static_cast<int>(game::GoldUnit::NN)) << "NN must win over N";
  game::GoldNum six("600");
  EXPECT_EQ(six.goldUnit, 0) << "600 goes to 0.6K and back";
  EXPECT_DOUBLE_EQ(six.goldValue, 600.0);
}

TEST(GoldNumTest, CoinUnitIsTheOneCallForm) {
  EXPECT_EQ(game::Utils::CoinUnit("1234"), "1.2K");
  // Steps of 37 run from 0 to exactly 999 (27 * 37), so the loop covers amounts up to the 500
  // threshold as well as those from 518 on, which are scaled and brought back.
  for (int amount = 0; amount < 1000; amount += 37)
    EXPECT_EQ(game::Utils::CoinUnit(std::to_string(amount)), std::to_string(amount));
}

}  // namespace
