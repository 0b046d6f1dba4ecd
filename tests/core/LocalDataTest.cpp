/*
 * Checks how the player state moves between static fields and a preference store: the defaults of
 * an empty store, what survives a restart, what starts afresh, and what the report shows. The
 * store belongs to the fixture and outlives the worlds made within a test, so a second world on
 * the same store plays the part of a restart.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "core/LocalData.h"
#include "platform/storage/MemoryStore.h"
#include "support/TestWorld.h"

namespace {

using game::LocalData;

class LocalDataTest : public ::testing::Test {
 protected:
  // GameInit reads the stored values into the static fields, so the store is provided and the
  // world attached first.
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
    // These calls take changes, not totals: 0 + 120 - 20 leaves 100 coins, and 3 - 1 leaves 2
    // magnets for the restart to read.
    LocalData::HandleCoin(120);
    LocalData::HandleCoin(-20);
    LocalData::SetMagnetCount(-1);
    LocalData::SetGameInit();
    LocalData::SetGameTimeScale(2.0f);
    EXPECT_EQ(t.world.GetTime().timeScale, 2.0f);
    EXPECT_EQ(LocalData::curGameTimeScale, 2.0f)
        << "kept as the speed to return to when an advertisement closes";
    // Set to something other than 0, so that the 0 expected after the restart proves a reset.
    LocalData::gameCount = 15;
  }
  // Static fields keep their values when a world ends. Wiping them makes the checks below depend
  // on what the store gives back.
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
    // Each round runs GameInit again on the same state, so it must also clear the flag: the true
    // from the first row has to become false in the second.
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

TEST_F(LocalDataTest, TheReportShowsThePlayerState) {
  test::TestWorld t;
  Start(t);
  const std::string json = t.world.GetReport().ToJson();
  EXPECT_NE(json.find("\"coin\":0"), std::string::npos) << json;
  EXPECT_NE(json.find("\"magnetCount\":3"), std::string::npos) << json;
}

}  // namespace
