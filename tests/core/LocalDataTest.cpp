#include <gtest/gtest.h>

#include <limits>

#include "core/Data.h"
#include "core/LocalData.h"
#include "platform/storage/MemoryStore.h"
#include "support/TestWorld.h"

namespace {

using game::LocalData;

class LocalDataTest : public ::testing::Test {
 protected:
  void Start(test::TestWorld& t) {
    t.world.Provide<platform::PreferenceStore>(store);
    LocalData::Attach(t.world);
    LocalData::GameInit();
  }
  platform::MemoryStore store;
};

TEST_F(LocalDataTest, FirstLaunchOnAnEmptyStore) {
  test::TestWorld t;
  Start(t);
  EXPECT_EQ(LocalData::coin, 0);
  EXPECT_EQ(LocalData::magnetCount, 3) << "a fresh install gets three magnets";
  EXPECT_FALSE(LocalData::gameInit);
  EXPECT_FALSE(store.HasKey(game::Data::Magnet)) << "reading stores nothing";
}

TEST_F(LocalDataTest, ARestartReadsBackWhatWasStored) {
  {
    test::TestWorld t;
    Start(t);
    LocalData::HandleCoin(120);
    LocalData::HandleCoin(-20);
    LocalData::SetMagnetCount(-1);
    LocalData::SetGameInit();
    LocalData::SetGameTimeScale(2.0f);
    EXPECT_EQ(t.world.GetTime().timeScale, 2.0f);
    EXPECT_EQ(LocalData::curGameTimeScale, 2.0f)
        << "kept as the speed to return to when an advertisement closes";
    LocalData::gameCount = 15;
  }
  LocalData::coin = 0;
  LocalData::magnetCount = 0;
  LocalData::gameInit = false;
  test::TestWorld t;
  Start(t);
  EXPECT_EQ(LocalData::coin, 100);
  EXPECT_EQ(LocalData::magnetCount, 2);
  EXPECT_TRUE(LocalData::gameInit);
  EXPECT_EQ(LocalData::curGameTimeScale, 1.0f) << "the game speed is not persisted";
  EXPECT_EQ(LocalData::gameCount, 0) << "deliveries towards an interstitial start afresh";
  EXPECT_EQ(store.GetInt(game::Data::GameInit), 1);
}

TEST_F(LocalDataTest, OnlyAStoredOneMeansAnAreaWasUnlocked) {
  test::TestWorld t;
  Start(t);
  struct Case {
    int stored;
    bool unlocked;
    const char* why;
  };
  const Case cases[] = {
      {1, true, "the value the first unlock stores"},
      {0, false, "never unlocked"},
      {2, false, "any other value is not the flag: random events stay off"},
      {-1, false, "any other value is not the flag: random events stay off"},
  };
  for (const Case& c : cases) {
    store.SetInt(game::Data::GameInit, c.stored);
    LocalData::GameInit();
    EXPECT_EQ(LocalData::gameInit, c.unlocked) << "stored " << c.stored << ": " << c.why;
  }
}

TEST_F(LocalDataTest, SpendingMoreThanTheWalletIsStoredAsIs) {
  test::TestWorld t;
  Start(t);
  LocalData::HandleCoin(-5);
  EXPECT_EQ(store.GetInt(game::Data::coin), -5)
      << "the callers check affordability, not the wallet";
}

// Adding to the wallet or the magnets stops at the 32-bit limits, either way, instead of wrapping
// round; below the limits a result is stored as it is, a negative one too.
TEST_F(LocalDataTest, AddsStopAtTheThirtyTwoBitLimits) {
  constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
  struct Case {
    const char* what;
    std::int32_t start, add, expected;
  };
  const Case cases[] = {
      {"one over the top", Max, 1, Max},
      {"far over the top", Max - 10, Max, Max},
      {"just to the top", Max - 10, 10, Max},
      {"one under the bottom", Min, -1, Min},
      {"far under the bottom", Min + 10, Min, Min},
      {"an ordinary spend", 100, -30, 70},
  };
  test::TestWorld t;
  Start(t);
  for (const Case& c : cases) {
    LocalData::coin = c.start;
    LocalData::HandleCoin(c.add);
    EXPECT_EQ(LocalData::coin, c.expected) << "wallet, " << c.what;
    EXPECT_EQ(store.GetInt(game::Data::coin), c.expected) << "stored wallet, " << c.what;
    LocalData::magnetCount = c.start;
    LocalData::SetMagnetCount(c.add);
    EXPECT_EQ(LocalData::magnetCount, c.expected) << "magnets, " << c.what;
    EXPECT_EQ(store.GetInt(game::Data::Magnet), c.expected) << "stored magnets, " << c.what;
  }
}

TEST_F(LocalDataTest, TheReportShowsThePlayerState) {
  test::TestWorld t;
  Start(t);
  const std::string json = t.world.GetReport().ToJson();
  EXPECT_NE(json.find("\"coin\":0"), std::string::npos) << json;
  EXPECT_NE(json.find("\"magnetCount\":3"), std::string::npos) << json;
}

}  // namespace
