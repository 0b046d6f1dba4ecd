/*
 * Plays rewarded ads and interstitials through the ads manager in the real level, stepping frames
 * until an ad opens and pressing the card's own buttons to end it. The tests watch the time scale
 * for pause and resume, the callbacks for payment and the exit report for counts. QuickAds fills a
 * load in 0.5 s and plays for 3 s, so steps of a little over 3 s reach the close button. An ad has
 * to be loaded before it is requested, which is why nearly every test first waits for that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ads/AdsScene.h"
#include "core/LocalData.h"

namespace {

using test::AdsScene;

bool RewardedReady(const AdsScene& s) { return s.Ads().RewardedIsLoaded(); }

TEST(AdsManagerTest, ARewardedAdPausesTheShopAndPaysOnlyWhenWatchedToTheEnd) {
  AdsScene s;
  ASSERT_TRUE(s.errors.empty()) << s.Errors();
  // With the fallback off, a reward can only come from an ad that was played.
  s.Ads().isNotAd = false;
  ASSERT_TRUE(s.Until([&] { return RewardedReady(s); })) << "a rewarded ad loads at start";
  int paid = 0;
  s.Ads().ShowRewardedAd([&] { ++paid; });
  ASSERT_TRUE(s.Until([&] { return s.TimeScale() == 0.0f; }, 0.2)) << "the ad opens";
  EXPECT_TRUE(s.Shown(AdsScene::Card));
  // Game time is multiplied by a time scale of 0, so it must be exactly equal after two seconds of
  // frames, with no tolerance.
  const double clock = s.t.world.GetTime().time;
  s.t.Step(2.0);
  EXPECT_EQ(s.t.world.GetTime().time, clock) << "the shop stands still under the ad";
  EXPECT_FALSE(s.Shown(AdsScene::Close)) << "a countdown first";
  EXPECT_TRUE(s.Shown(AdsScene::Skip));
  // Together with the 2.0 s above this makes 3.1 s, just past the ad's 3 s.
  s.t.Step(1.1);
  ASSERT_TRUE(s.Shown(AdsScene::Close)) << "then the close button";
  EXPECT_FALSE(s.Shown(AdsScene::Skip));
  EXPECT_EQ(paid, 0) << "nothing before it closes";
  s.Press(AdsScene::Close);
  ASSERT_TRUE(s.Until([&] { return s.TimeScale() == 1.0f; }, 0.2)) << "closing resumes the game";
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(s.Shown(AdsScene::Card));

  // The next ad loads by itself, and a further request plays it.
  ASSERT_TRUE(s.Until([&] { return RewardedReady(s); }, 1.0));
  // Adding 10 tells the two callbacks apart: 1 + 10 = 11, while running the first one again would
  // give another sum.
  s.Ads().ShowRewardedAd([&] { paid += 10; });
  ASSERT_TRUE(s.Until([&] { return s.Shown(AdsScene::Card); }, 0.2));
  s.t.Step(3.1);
  s.Press(AdsScene::Close);
  s.t.Step(0.1);
  EXPECT_EQ(paid, 11);
  EXPECT_EQ(s.Reported("shown"), 2);
  EXPECT_EQ(s.Reported("rewards"), 2);
  // The report's number is cut to an int, so the tolerance of 1 also covers the lost fraction.
  EXPECT_NEAR(s.Reported("pausedSeconds"), 6, 1) << "two plays of a little over 3 s";
}

TEST(AdsManagerTest, SkippingTheCountdownEarnsNothingAndTheNextRequestBringsItsOwnReward) {
  AdsScene s;
  s.Ads().isNotAd = false;
  ASSERT_TRUE(s.Until([&] { return RewardedReady(s); }));
  // The values show which request paid and in what order, which a plain counter would hide.
  std::vector<int> paid;
  s.Ads().ShowRewardedAd([&] { paid.push_back(1); });
  ASSERT_TRUE(s.Until([&] { return s.Shown(AdsScene::Skip); }, 0.2));
  s.Press(AdsScene::Skip);
  ASSERT_TRUE(s.Until([&] { return s.TimeScale() == 1.0f; }, 0.2)) << "skipping resumes too";
  EXPECT_TRUE(paid.empty()) << "a skipped ad earns nothing";
  ASSERT_TRUE(s.Until([&] { return RewardedReady(s); }, 1.0));
  s.Ads().ShowRewardedAd([&] { paid.push_back(2); });
  s.t.Step(3.2);
  s.Press(AdsScene::Close);
  s.t.Step(0.1);
  EXPECT_EQ(paid, std::vector<int>{2}) << "the skipped request's reward was replaced";
}

TEST(AdsManagerTest, ASecondRequestWhileAnAdPlaysKeepsTheGamePausedAndPaysOnlyItsOwnReward) {
  // The fallback grants at once when there is no ad to play, so it is tried here too: an ad
  // already on screen must not count as having none.
  for (const bool fallback : {false, true}) {
    AdsScene s;
    s.Ads().isNotAd = fallback;
    ASSERT_TRUE(s.Until([&] { return RewardedReady(s); }));
    std::vector<int> paid;
    s.Ads().ShowRewardedAd([&] { paid.push_back(1); });
    ASSERT_TRUE(s.Until([&] { return s.TimeScale() == 0.0f; }, 0.2));
    s.Ads().ShowRewardedAd([&] { paid.push_back(2); });
    s.t.Step(0.5);
    EXPECT_EQ(s.TimeScale(), 0.0f) << "fallback " << fallback << ": still paused";
    EXPECT_TRUE(paid.empty()) << "fallback " << fallback << ": nothing granted under the ad";
    s.t.Step(2.7);
    s.Press(AdsScene::Close);
    // A full second is longer than the 0.5 s a new load takes, so a second ad wrongly queued for
    // the other request would have time to open and be counted.
    s.t.Step(1.0);
    EXPECT_EQ(paid, std::vector<int>{2}) << "fallback " << fallback << ": the latest reward, once";
    EXPECT_EQ(s.Reported("shown"), 1) << "fallback " << fallback << ": one ad";
    EXPECT_EQ(s.TimeScale(), 1.0f);
  }
}

TEST(AdsManagerTest, WithoutAnAdTheFallbackGrantsAtOnceAndWithoutItNothingHappens) {
  struct Case {
    const char* name;
    bool fallback;
    bool online;
    int paid;
  };
  const Case cases[] = {
      {"fallback, nothing filled", true, true, 1},
      {"fallback, offline", true, false, 1},
      {"no fallback, offline", false, false, 0},
  };
  for (const Case& c : cases) {
    platform::AdNetworkSettings settings = AdsScene::QuickAds();
    // No load is ever filled, so even the online case has no ad to show.
    settings.fillRate = 0.0f;
    AdsScene s(settings, c.online);
    s.Ads().isNotAd = c.fallback;
    s.t.Step(1.0);  // the start's load has failed
    int paid = 0;
    s.Ads().ShowRewardedAd([&] { ++paid; });
    // No frame is stepped between the request and this check, so the fallback has to call back
    // from inside ShowRewardedAd.
    EXPECT_EQ(paid, c.paid) << c.name << ": at once";
    s.t.Step(1.0);
    EXPECT_EQ(paid, c.paid) << c.name << ": and only once";
    EXPECT_FALSE(s.Shown(AdsScene::Card)) << c.name;
    EXPECT_EQ(s.TimeScale(), 1.0f) << c.name << ": no pause";
    EXPECT_EQ(s.Reported("rewardsWithoutAd"), c.paid) << c.name;
  }
}

TEST(AdsManagerTest, DoubleTimeComesBackAfterEitherKindOfAd) {
  struct Case {
    const char* name;
    bool rewarded;
    float scale;
  };
  const Case cases[] = {{"rewarded, normal time", true, 1.0f},
                        {"rewarded, double time", true, 2.0f},
                        {"interstitial, normal time", false, 1.0f},
                        {"interstitial, double time", false, 2.0f}};
  for (const Case& c : cases) {
    AdsScene s;
    // Both kinds are awaited whichever the case plays, so all four start from the same state.
    ASSERT_TRUE(s.Until([&] { return RewardedReady(s) && s.Ads().InterstitialAdIsLoad(); }));
    // The pause sets the scale to 0, so closing must bring back this chosen value and not simply
    // 1.
    game::LocalData::SetGameTimeScale(c.scale);
    if (c.rewarded) {
      s.Ads().ShowRewardedAd([] {});
    } else {
      for (int i = 0; i < 15; ++i) s.Deliver();
    }
    ASSERT_TRUE(s.Until([&] { return s.TimeScale() == 0.0f; }, 0.2)) << c.name;
    s.t.Step(3.1);
    s.Press(AdsScene::Close);
    s.t.Step();
    EXPECT_EQ(s.TimeScale(), c.scale) << c.name;
    // The scale is static and outlives this scene, so it is put back to normal before the next
    // case.
    game::LocalData::SetGameTimeScale(1.0f);
  }
}

TEST(AdsManagerTest, TheInterstitialComesAtTheFifteenthDeliveryAndWaitsOutItsCoolDown) {
  struct Case {
    const char* name;
    bool deliveriesFirst;  // the next 15 deliveries before the 30 s, or the 30 s first
  };
  for (const Case c : {Case{"deliveries, then the cool-down", true},
                       Case{"the cool-down, then deliveries", false}}) {
    AdsScene s;
    ASSERT_TRUE(s.Until([&] { return s.Ads().InterstitialAdIsLoad(); })) << c.name;
    // Deliver asks for an ad once the count exceeds 14, so these leave it one short although an ad
    // is ready.
    for (int i = 1; i <= 14; ++i) s.Deliver();
    s.t.Step(0.2);
    EXPECT_FALSE(s.Shown(AdsScene::Card)) << c.name << ": not before the 15th";
    s.Deliver();
    ASSERT_TRUE(s.Until([&] { return s.TimeScale() == 0.0f; }, 0.2)) << c.name << ": it opens";
    EXPECT_TRUE(s.Shown(AdsScene::Card)) << c.name;
    EXPECT_EQ(game::LocalData::gameCount, 0) << c.name << ": the count starts again";
    EXPECT_FALSE(s.Shown(AdsScene::Skip)) << c.name << ": an interstitial cannot be skipped";
    s.t.Step(3.1);
    s.Press(AdsScene::Close);
    // Unscaled time is taken because the cool-down is measured from the close in real seconds,
    // whatever the game's scale.
    const double closed = s.t.world.GetTime().unscaledTime;

    const auto deliver15 = [&] {
      for (int i = 0; i < 15; ++i) s.Deliver();
      s.t.Step(0.2);
    };
    // Deliveries made during the cool-down stay counted: 15 are on the clock when it ends, so the
    // 16th opens the ad. In the other order the count is still 0 after the wait, and it takes a
    // full 15 again.
    if (c.deliveriesFirst) {
      deliver15();
      EXPECT_FALSE(s.Shown(AdsScene::Card)) << c.name << ": the cool-down holds it back";
      // The 0.2 s stepped in deliver15 already belongs to the 30 s, as the start was noted before
      // it; 31 s is only the upper limit.
      ASSERT_TRUE(s.Until([&] { return s.Ads().InterstitialAdIsLoad(); }, 31.0)) << c.name;
      EXPECT_NEAR(s.t.world.GetTime().unscaledTime - closed, 30.0, 0.1) << c.name;
      EXPECT_FALSE(s.Shown(AdsScene::Card)) << c.name << ": it waits for a delivery";
      s.Deliver();
    } else {
      s.t.Step(31.0);
      for (int i = 0; i < 14; ++i) s.Deliver();
      s.t.Step(0.2);
      EXPECT_FALSE(s.Shown(AdsScene::Card)) << c.name << ": 14 deliveries are not enough";
      s.Deliver();
    }
    EXPECT_TRUE(s.Until([&] { return s.TimeScale() == 0.0f; }, 0.2)) << c.name;
    EXPECT_TRUE(s.Shown(AdsScene::Card)) << c.name;
    EXPECT_EQ(s.Reported("interstitials"), 2) << c.name;
  }
}

TEST(AdsManagerTest, DelayedWorkDoesNotComeDueWhileAnAdPausesTheGame) {
  AdsScene s;
  ASSERT_TRUE(s.Until([&] { return s.Ads().InterstitialAdIsLoad(); }));
  const double posted = s.t.world.GetTime().time;
  // Minus one marks work that has not run, since game time is not negative.
  double ranAt = -1.0;
  s.Ads().QueueOnMainThread([&](const std::any&) { ranAt = s.t.world.GetTime().time; }, {}, 1.0f);
  for (int i = 0; i < 15; ++i) s.Deliver();
  // More than three real seconds pass, well over the delay of 1 s, but only the few frames before
  // the ad opened count as game time.
  s.t.Step(3.2);
  EXPECT_LT(ranAt, 0.0) << "the game clock stands still under the ad";
  s.Press(AdsScene::Close);
  ASSERT_TRUE(s.Until([&] { return ranAt >= 0.0; }, 1.5));
  // Work runs on a frame, so it may come up to a frame late; the tolerance is one and a half
  // frames, 0.025 s.
  EXPECT_NEAR(ranAt - posted, 1.0, 1.5 / 60.0) << "one second of game time after it was posted";
}

TEST(AdsManagerTest, TheSchedulerAndItsReadyAdSurviveLoadingTheLevelAgain) {
  AdsScene s;
  ASSERT_TRUE(s.Until([&] { return RewardedReady(s); }));
  // The address is kept to prove that the same object is still the instance afterwards, and not an
  // equal new one.
  game::AdsManager* first = &s.Ads();
  ASSERT_TRUE(s.t.world.LoadScene("Main").empty());
  s.t.Step();
  EXPECT_EQ(&s.Ads(), first) << "the level's copy loses";
  // Counting the roots by name shows whether the copy that came with the reloaded level left its
  // node behind.
  std::size_t overlays = 0;
  for (std::size_t i = 0; i < s.t.world.RootCount(); ++i)
    overlays += s.t.world.Root(i)->Name() == "AdsManager" ? 1 : 0;
  EXPECT_EQ(overlays, 1u) << "and its node with it";
  EXPECT_TRUE(RewardedReady(s));
  int paid = 0;
  s.Ads().isNotAd = false;
  s.Ads().ShowRewardedAd([&] { ++paid; });
  s.t.Step(3.3);
  s.Press(AdsScene::Close);
  s.t.Step();
  EXPECT_EQ(paid, 1) << "the kept ad plays and pays";
}

}  // namespace
