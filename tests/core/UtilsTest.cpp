#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "core/Utils.h"
#include "platform/random/Random.h"

namespace {

using game::Utils;

TEST(UtilsTest, CreatePathEndsExactlyAtTheTargetAndSkipsTheStart) {
  const glm::vec3 a(0, 0, 0), b(4, 0, 2);
  const auto one = Utils::CreatePath(a, b, 3.0f, 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], b) << "a one-point path is the end point";
  EXPECT_TRUE(Utils::CreatePath(a, b, 3.0f, 0).empty());
  const auto still = Utils::CreatePath(a, a, 0.0f, 5);
  EXPECT_EQ(still, std::vector<glm::vec3>(5, a));
  const auto arc = Utils::CreatePath(a, b, 2.0f, 20);
  ASSERT_EQ(arc.size(), 20u);
  EXPECT_EQ(arc.back(), b);
  EXPECT_NEAR(arc[9].y, 1.0f, 1e-5f) << "the apex is height/2 above the chord's midpoint";
}

TEST(UtilsTest, RandomSequenceIsAPermutationOfTheRange) {
  platform::Random random(7);
  struct Case {
    int start, total, count;
  };
  for (const Case c : {Case{0, 5, 5}, Case{2, 5, 3}, Case{0, 10, 4}}) {
    for (int trial = 0; trial < 50; ++trial) {
      auto seq = Utils::GetRandomSequence(c.start, c.total, c.count, random);
      ASSERT_EQ(static_cast<int>(seq.size()), c.count);
      std::sort(seq.begin(), seq.end());
      EXPECT_TRUE(std::adjacent_find(seq.begin(), seq.end()) == seq.end()) << "no repeats";
      EXPECT_GE(seq.front(), c.start);
      EXPECT_LT(seq.back(), c.total);
      if (c.count == c.total - c.start) {
        EXPECT_EQ(seq.front(), c.start) << "full permutation";
      }
    }
  }
}

TEST(UtilsTest, FormatMinutesTime) {
  const std::pair<float, const char*> cases[] = {
      {0.0f, "00:00"}, {59.9f, "00:59"}, {80.0f, "01:20"}, {3600.0f, "60:00"}, {605.5f, "10:05"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(Utils::FormatMinutesTime(seconds), text) << seconds;
}

}  // namespace
