#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ads/AdNetworkManager.h"
#include "ads/AdsScene.h"
#include "core/Config.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using test::AdsScene;

TEST(AdNetworkManagerTest, AFailedRewardedLoadIsTriedAgainAfterFiveSecondsOnlyOnline) {
  for (const bool online : {true, false}) {
    platform::AdNetworkSettings settings = AdsScene::QuickAds();
    settings.fillRate = 0.0f;
    AdsScene s(settings, online);
    ASSERT_TRUE(s.Until([&] { return s.Reported("failures") == 1; }, 1.0)) << online;
    s.t.Step(5.3);  // the retry at 5 s, its answer 0.5 s later
    EXPECT_EQ(s.Reported("failures"), 1) << "online " << online << ": not before 5 s";
    s.t.Step(0.4);
    EXPECT_EQ(s.Reported("failures"), online ? 2 : 1) << "online " << online;
    s.t.Step(12.0);
    EXPECT_EQ(s.Reported("failures"), online ? 4 : 1) << "online " << online << ": and again";
  }
}

TEST(AdNetworkManagerTest, TheRetryWaitsWhileTheGameIsPaused) {
  platform::AdNetworkSettings settings = AdsScene::QuickAds();
  settings.fillRate = 0.0f;
  AdsScene s(settings);
  ASSERT_TRUE(s.Until([&] { return s.Reported("failures") == 1; }, 1.0));
  s.t.world.GetTime().timeScale = 0.0f;
  s.t.Step(10.0);
  s.t.world.GetTime().timeScale = 1.0f;
  EXPECT_EQ(s.Reported("failures"), 1) << "5 s of game time, not of real time";
  s.t.Step(6.0);
  EXPECT_EQ(s.Reported("failures"), 2);
}

TEST(AdNetworkManagerTest, AfterEachCloseANewAdOfTheSameKindLoads) {
  for (const bool rewarded : {true, false}) {
    AdsScene s;
    game::AdNetworkManager& adapter = s.Adapter();
    const auto current = [&] {
      return rewarded ? adapter.rewardedAd.get() : adapter.interstitialAd.get();
    };
    ASSERT_TRUE(s.Until([&] { return s.Ads().RewardedIsLoaded() && current()->IsLoaded(); }));
    if (rewarded) {
      s.Ads().ShowRewardedAd([] {});
    } else {
      s.Ads().ShowInterstitialAd();
    }
    ASSERT_TRUE(s.Until([&] { return s.Shown(AdsScene::Close); }, 3.5)) << "rewarded " << rewarded;
    s.t.Step(1.0);
    EXPECT_FALSE(current()->IsLoaded()) << "rewarded " << rewarded << ": none while it waits";
    s.Press(AdsScene::Close);
    // A played ad never loads again: loaded now means a new one was asked for.
    EXPECT_TRUE(s.Until([&] { return current()->IsLoaded(); }, 1.0)) << "rewarded " << rewarded;
  }
}

TEST(AdNetworkManagerTest, AShowWhileNothingIsLoadedDoesNothing) {
  AdsScene s;  // one frame in: the start's loads are still on their way
  s.Adapter().ShowRewardedAd();
  s.Adapter().ShowInterstitialAd();
  s.t.Step(0.2);
  EXPECT_FALSE(s.Shown(AdsScene::Card));
  EXPECT_EQ(s.TimeScale(), 1.0f);
  EXPECT_EQ(s.Reported("shown"), 0);
}

TEST(AdNetworkManagerTest, TheReleaseSwitchPicksTheInterstitialsUnitAndLeavesTheRewardedOne) {
  struct Case {
    bool release;
    const char* rewarded;
    const char* interstitial;
  };
  const platform::AdNetworkSettings units = AdsScene::QuickAds();
  const Case cases[] = {
      {true, units.release.rewarded.c_str(), units.release.interstitial.c_str()},
      {false, units.release.rewarded.c_str(), units.test.interstitial.c_str()},
  };
  struct Restore {
    ~Restore() { game::Config::adIsRelease = true; }
  } restore;
  for (const Case& c : cases) {
    game::Config::adIsRelease = c.release;
    AdsScene s;
    ASSERT_TRUE(s.Until([&] { return s.Ads().RewardedIsLoaded(); }));
    const auto* unit = s.t.world.Find(AdsScene::Unit)->GetComponent<platform::Text>();
    s.Ads().ShowRewardedAd([] {});
    ASSERT_TRUE(s.Until([&] { return s.Shown(AdsScene::Card); }, 0.2));
    s.t.Step();
    EXPECT_EQ(unit->text, c.rewarded) << "release " << c.release << ": always the release unit";
    s.t.Step(3.1);
    s.Press(AdsScene::Close);
    s.t.Step(0.1);
    s.Ads().ShowInterstitialAd();
    ASSERT_TRUE(s.Until([&] { return s.Shown(AdsScene::Card); }, 0.2));
    s.t.Step();
    EXPECT_EQ(unit->text, c.interstitial) << "release " << c.release;
  }
}

TEST(AdNetworkManagerTest, ARequestedBannerLoadsAndShowsAtTheBottomUntilHidden) {
  AdsScene s;
  s.Adapter().RequestBannerAd();
  s.Adapter().ShowBanner();
  s.t.Step();
  EXPECT_FALSE(s.Shown(AdsScene::Banner)) << "not loaded yet";
  ASSERT_TRUE(s.Until([&] { return s.Ads().BannerIsLoaded(); }, 1.0));
  s.Adapter().ShowBanner();
  s.t.Step();
  ASSERT_TRUE(s.Shown(AdsScene::Banner));
  const auto* rect = s.t.world.Find(AdsScene::Banner)->GetComponent<platform::RectTransform>();
  EXPECT_NEAR(rect->ScreenRect().min.y, 0.0f, 0.5f) << "on the bottom edge";
  EXPECT_NEAR(rect->ScreenRect().size.x, 1080.0f, 0.5f) << "across the whole width";
  s.Adapter().HideBanner();
  s.t.Step();
  EXPECT_FALSE(s.Shown(AdsScene::Banner));
}

// The network raises its events whenever its thread gets to them, and other threads post work,
// while the main thread plays frames that ask for ads and drain the queue. Run under the thread
// sanitizer by scripts/test.
TEST(AdNetworkManagerThreadedTest, EventsFromOtherThreadsReachTheGameOnTheMainThread) {
  platform::AdNetworkSettings settings = AdsScene::QuickAds();
  settings.fillRate = 0.7f;
  settings.latency = 0.0f;
  settings.adLength = 0.05f;
  settings.autoClose = true;
  settings.deterministic = false;
  AdsScene s(settings);
  s.Ads().isNotAd = false;
  constexpr int Posters = 4;
  constexpr int PostsEach = 500;
  std::atomic<int> posted{0};
  int ran = 0;  // main thread only
  std::vector<std::thread> posters;
  const std::shared_ptr<game::MainThreadQueue> queue = s.Ads().Queue();
  for (int p = 0; p < Posters; ++p)
    posters.emplace_back([&, p] {
      for (int i = 0; i < PostsEach; ++i) {
        queue->Post([&](const std::any&) { ++ran; }, {}, (i + p) % 3 == 0 ? 0.05f : 0.0f);
        ++posted;
      }
    });
  int paid = 0;
  // Twenty seconds of frames at least, and on until a few ads have paid: how many frames that
  // takes depends on when the network's thread gets the processor.
  constexpr int MostFrames = 60 * 60 * 10;
  for (int frame = 0;
       frame < 1200 || posted < Posters * PostsEach || (paid <= 5 && frame < MostFrames); ++frame) {
    if (s.Ads().RewardedIsLoaded()) s.Ads().ShowRewardedAd([&] { ++paid; });
    s.t.Step();
  }
  for (auto& p : posters) p.join();
  // The last ad's close comes from the network's thread whenever that thread runs, and the
  // delayed posts wait for the game's clock to move again: frames go on, each giving the
  // thread a moment, until the game has it back. A loaded machine may take many frames.
  s.Until(
      [&] {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        return !s.Ads().isRewardAdShowing && ran == Posters * PostsEach;
      },
      30.0);
  EXPECT_EQ(ran, Posters * PostsEach) << "every post ran once, on the main thread";
  EXPECT_GT(paid, 5) << "ads played and paid";
  EXPECT_EQ(s.Reported("rewards"), paid);
  EXPECT_EQ(s.TimeScale(), 1.0f) << "the last ad gave the game back";
}

}  // namespace
