/*
 * Drives the simulated ad network frame by frame and compares what its ads report with the
 * expected lines. A test creates an ad, ties its events to a log, asks for a load and lets Play
 * run the frames that bring the answer. Loads, shows and closes only start something; their events
 * need further Updates, while the state on screen is read directly from the network. Most tests
 * use the deterministic settings, and one turns them off to race the event thread.
 */
#include <gtest/gtest.h>

#include "AdEventLog.h"
#include "platform/adnet/SimulatedAdNetwork.h"
#include "platform/device/Device.h"

namespace {

using test::Lines;

constexpr float Frame = 1.0f / 60.0f;

// Each frame waits for its events, so what a test reads after Update has been raised.
platform::AdNetworkSettings Settings() {
  // Every load fills after 1 s and a shown ad lasts 3 s, which the play times in the tests are
  // built on. A test that needs another value changes its own copy.
  platform::AdNetworkSettings s;
  s.fillRate = 1.0f;
  s.latency = 1.0f;
  s.adLength = 3.0f;
  s.deterministic = true;
  return s;
}

void Play(platform::AdNetwork& network, float seconds) {
  // The small slack keeps rounding in the summed time from adding a frame: 1 s gives 60 updates
  // and a single Frame gives exactly one.
  for (float t = 0.0f; t < seconds - 1e-4f; t += Frame) network.Update(Frame);
}

platform::AdRequest Request() { return platform::AdRequest::Builder().Build(); }

TEST(SimulatedAdNetworkTest, ALoadAnswersAfterItsLatencyOnTheNetworksThread) {
  platform::SimulatedAdNetwork network(Settings(), nullptr);
  test::AdEventLog log;
  auto ad = network.CreateRewardedAd("unit");
  ad->SetEvents(log.For("r"));
  ad->Load(Request());
  // 54 frames make 0.9 s, short of the 1 s latency; the 9 frames played next bring it to 1.05 s.
  Play(network, 0.9f);
  EXPECT_EQ(log.Take(), Lines{}) << "still loading";
  EXPECT_FALSE(ad->IsLoaded());
  Play(network, 0.15f);
  EXPECT_EQ(log.Take(), Lines{"r:loaded"});
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_FALSE(log.Threads().contains(std::this_thread::get_id()))
      << "events come from the network's own thread";
}

TEST(SimulatedAdNetworkTest, TheFillRateAndTheDeviceDecideWhichLoadsFill) {
  struct Case {
    const char* name;
    float fillRate;
    bool online;
    // At a rate of a half, 200 loads fill 100 on average with a standard deviation of about 7, so
    // 70 to 130 leaves over four deviations on either side.
    int minFilled, maxFilled;  // of 200 loads
  };
  const Case cases[] = {
      {"every load fills", 1.0f, true, 200, 200},
      {"no load fills", 0.0f, true, 0, 0},
      {"about half fill", 0.5f, true, 70, 130},
      {"offline nothing fills", 1.0f, false, 0, 0},
  };
  for (const Case& c : cases) {
    // Declared before the network that gets its address, so it is destroyed after it.
    platform::FixedDevice device;
    device.networkReachable = c.online;
    platform::AdNetworkSettings settings = Settings();
    settings.fillRate = c.fillRate;
    platform::SimulatedAdNetwork network(settings, &device);
    test::AdEventLog log;
    std::vector<std::unique_ptr<platform::FullScreenAd>> ads;
    for (int i = 0; i < 200; ++i) {
      ads.push_back(network.CreateInterstitialAd("unit"));
      ads.back()->SetEvents(log.For("i"));
      ads.back()->Load(Request());
    }
    Play(network, 1.0f);
    int filled = 0;
    for (const auto& ad : ads) filled += ad->IsLoaded() ? 1 : 0;
    EXPECT_GE(filled, c.minFilled) << c.name;
    EXPECT_LE(filled, c.maxFilled) << c.name;
    const Lines lines = log.Take();
    // Failures count as answers too, so the total is 200 whatever the fill rate.
    EXPECT_EQ(lines.size(), 200u) << c.name << ": one answer per load";
    // A failed EXPECT does not end the test, so front() needs its own guard against an empty log.
    if (!c.online && !lines.empty()) {
      EXPECT_EQ(lines.front(), "i:failed no network") << c.name;
    }
  }
}

TEST(SimulatedAdNetworkTest, TheSameSeedFillsTheSameLoads) {
  // Returns which of 64 loads filled, in the order they were made. Each call builds a new network,
  // so nothing but the seed can differ between two calls.
  const auto fills = [](std::uint64_t seed) {
    platform::AdNetworkSettings settings = Settings();
    settings.fillRate = 0.5f;
    settings.seed = seed;
    platform::SimulatedAdNetwork network(settings, nullptr);
    std::vector<std::unique_ptr<platform::FullScreenAd>> ads;
    for (int i = 0; i < 64; ++i) {
      ads.push_back(network.CreateRewardedAd("unit"));
      ads.back()->Load(Request());
      Play(network, 0.25f);  // loads made at different times
    }
    // The last load has had only 0.25 s so far; another second takes it past its latency before
    // the results are read.
    Play(network, 1.0f);
    std::vector<bool> out;
    for (const auto& ad : ads) out.push_back(ad->IsLoaded());
    return out;
  };
  EXPECT_EQ(fills(7), fills(7));
  // With 64 draws at a half, two different seeds giving the same pattern by chance is next to
  // impossible.
  EXPECT_NE(fills(7), fills(8)) << "the seed drives the draws";
}

TEST(SimulatedAdNetworkTest, AFullScreenAdPlaysItsLengthAndEarnsOnlyWhenPlayedToTheEnd) {
  struct Case {
    const char* name;
    bool rewarded;
    bool autoClose;
    float closeAfter;  // seconds of play before the player closes it; < 0: never
    Lines events;
  };
  const Case cases[] = {
      {"rewarded, closed after its end", true, false, 3.5f, {"a:opening", "a:earned", "a:closed"}},
      {"rewarded, skipped", true, false, 1.0f, {"a:opening", "a:closed"}},
      {"rewarded, closing itself", true, true, -1.0f, {"a:opening", "a:earned", "a:closed"}},
      {"interstitial, closed after its end", false, false, 3.5f, {"a:opening", "a:closed"}},
      {"interstitial, closing itself", false, true, -1.0f, {"a:opening", "a:closed"}},
  };
  for (const Case& c : cases) {
    platform::AdNetworkSettings settings = Settings();
    settings.autoClose = c.autoClose;
    platform::SimulatedAdNetwork network(settings, nullptr);
    test::AdEventLog log;
    auto ad =
        c.rewarded ? network.CreateRewardedAd("unit-a") : network.CreateInterstitialAd("unit-a");
    ad->SetEvents(log.For("a"));
    ad->Load(Request());
    Play(network, 1.0f);
    // Throws away the loaded line, so the final comparison holds only the events of the show.
    log.Take();
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded()) << c.name << ": an ad plays once";
    // An ASSERT rather than an EXPECT, because the next line dereferences the result.
    ASSERT_NE(network.Shown(), nullptr) << c.name;
    EXPECT_EQ(network.Shown()->unitId, "unit-a") << c.name;
    if (c.closeAfter >= 0.0f) {
      Play(network, c.closeAfter);
      // Closing after 3.5 s finds 0 s left and closing after 1 s finds 2 s left. The tolerance is
      // three frames.
      EXPECT_NEAR(network.Shown()->Remaining(), std::max(0.0f, 3.0f - c.closeAfter), 0.05f)
          << c.name;
      network.CloseShown();
    }
    // Long enough for the 3 s ad to end by itself in the closing cases, and for the events of a
    // manual close to arrive in the others.
    Play(network, 5.0f);
    EXPECT_EQ(network.Shown(), nullptr) << c.name;
    EXPECT_EQ(log.Take(), c.events) << c.name;
  }
}

TEST(SimulatedAdNetworkTest, OnlyALoadedAdShowsAndOnlyOneAtATime) {
  platform::SimulatedAdNetwork network(Settings(), nullptr);
  test::AdEventLog log;
  auto first = network.CreateInterstitialAd("first");
  auto second = network.CreateRewardedAd("second");
  first->SetEvents(log.For("1"));
  second->SetEvents(log.For("2"));
  // This show comes before any load and must not be kept for later: the log after the loads holds
  // no opening.
  first->Show();
  Play(network, Frame);
  EXPECT_EQ(network.Shown(), nullptr) << "not loaded: nothing shows";
  first->Load(Request());
  second->Load(Request());
  Play(network, 1.0f);
  EXPECT_EQ(log.Take(), (Lines{"1:loaded", "2:loaded"}));
  first->Show();
  // Refused, not queued: once the first ad is closed the screen stays empty until the second is
  // asked to show again.
  second->Show();
  Play(network, Frame);
  ASSERT_NE(network.Shown(), nullptr);
  EXPECT_EQ(network.Shown()->unitId, "first") << "the second waits while the first is on screen";
  EXPECT_TRUE(second->IsLoaded());
  network.CloseShown();
  // The first ad was used up by its only show, so this does nothing without a new load.
  first->Show();
  Play(network, Frame);
  EXPECT_EQ(network.Shown(), nullptr) << "a played ad does not show again";
  second->Show();
  Play(network, Frame);
  ASSERT_NE(network.Shown(), nullptr);
  EXPECT_EQ(network.Shown()->unitId, "second");
  EXPECT_EQ(log.Take(), (Lines{"1:opening", "1:closed", "2:opening"}));
}

TEST(SimulatedAdNetworkTest, AnAdItsOwnerDropsRaisesNothingMore) {
  platform::SimulatedAdNetwork network(Settings(), nullptr);
  test::AdEventLog log;
  auto loading = network.CreateRewardedAd("loading");
  loading->SetEvents(log.For("l"));
  loading->Load(Request());
  auto shown = network.CreateRewardedAd("shown");
  shown->SetEvents(log.For("s"));
  shown->Load(Request());
  Play(network, 1.0f);
  loading.reset();  // answered already
  auto late = network.CreateRewardedAd("late");
  late->SetEvents(log.For("x"));
  // Asked for one frame before the drop, so its answer would fall due within the 5 s played at the
  // end.
  late->Load(Request());
  shown->Show();
  Play(network, Frame);
  late.reset();   // still loading
  shown.reset();  // on the screen
  // Read without an Update in between: dropping the ad clears the screen at once. The log must
  // then hold neither an earned nor a closed line for it.
  EXPECT_EQ(network.Shown(), nullptr) << "a dropped ad leaves the screen";
  Play(network, 5.0f);
  EXPECT_EQ(log.Take(), (Lines{"l:loaded", "s:loaded", "s:opening"}));
}

TEST(SimulatedAdNetworkTest, ANewAdNeverHearsTheLateEventsOfTheDroppedOneBeforeIt) {
  // The next ad is made the moment the last one goes, as the game does after a close, while
  // an event of the old one is still on its way: raised between frames (waiting for the next
  // frame's hand-over) or handed to the event thread with nobody waiting for it.
  struct Case {
    const char* why;
    bool deterministic;
    bool showFirst;  // the late event is the opening of a show, else the load's answer
  };
  const Case cases[] = {
      {"an opening raised between frames", true, true},
      {"an answer still on the event thread", false, false},
      {"an opening still on the event thread", false, true},
  };
  for (const Case& c : cases) {
    platform::AdNetworkSettings settings = Settings();
    settings.deterministic = c.deterministic;
    platform::SimulatedAdNetwork network(settings, nullptr);
    test::AdEventLog log;
    // With the event thread running freely, whether an event is still on its way at the drop is a
    // matter of timing, so each case gets many tries.
    for (int round = 0; round < 20; ++round) {
      auto old = network.CreateRewardedAd("unit");
      old->SetEvents(log.For("old"));
      old->Load(Request());
      // Without a show this stops at 59 frames, so that the 60th, played just below, is the one
      // that brings the answer due.
      Play(network, c.showFirst ? 1.0f : 1.0f - Frame);
      if (c.showFirst) {
        while (!old->IsLoaded()) network.Update(Frame);  // the thread may still be answering
        old->Show();
        if (!c.deterministic) network.Update(Frame);  // the opening goes to the thread
      } else {
        network.Update(Frame);  // the answer goes to the thread
      }
      old.reset();
      // With the same unit id, late events matched by unit alone would reach the new ad.
      auto next = network.CreateRewardedAd("unit");  // the same unit, as after a close
      next->SetEvents(log.For("new"));
      Play(network, 0.5f);  // short of its own answer: it was never loaded
      // Lines from the old ad are allowed, since they may have been raised before the drop. A
      // result of 0 from rfind means the line starts with the new ad's label.
      for (const std::string& line : log.Take())
        EXPECT_NE(line.rfind("new:", 0), 0u) << c.why << ", round " << round << ": " << line;
      EXPECT_EQ(network.Shown(), nullptr) << c.why << ": the dropped ad left the screen";
    }
  }
}

TEST(SimulatedAdNetworkTest, ABannerShowsOnceLoadedUntilHiddenOrDropped) {
  platform::SimulatedAdNetwork network(Settings(), nullptr);
  test::AdEventLog log;
  auto banner = network.CreateBannerView("strip", platform::AdSize::SmartBanner,
                                         platform::AdPosition::Bottom);
  banner->SetEvents(log.For("b"));
  banner->Show();
  EXPECT_FALSE(network.BannerShown()) << "not loaded yet";
  banner->Load(Request());
  Play(network, 1.0f);
  banner->Show();
  EXPECT_TRUE(network.BannerShown());
  banner->Hide();
  EXPECT_FALSE(network.BannerShown());
  banner->Show();
  // Dropped while showing, with no Hide before it, so the destructor has to take the banner off
  // the screen.
  banner.reset();
  EXPECT_FALSE(network.BannerShown()) << "destroying the banner takes it away";
  EXPECT_EQ(log.Take(), Lines{"b:loaded"});
}

TEST(SimulatedAdNetworkTest, MainThreadActionsAndTheInitialisationWaitForTheNextFrame) {
  platform::SimulatedAdNetwork network(Settings(), nullptr);
  std::vector<int> ran;
  // Queued even though the caller is already on the main thread; it runs inside Update.
  network.RunOnMainThread([&] { ran.push_back(1); });
  bool initialised = false;
  network.Initialize([&] { initialised = true; });
  EXPECT_TRUE(ran.empty());
  EXPECT_FALSE(initialised);
  network.Update(Frame);
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_TRUE(initialised);
  // Joining first makes sure the action is queued before the Update that must run it. The vector
  // has no lock, so the action may touch it only from the updating thread.
  std::thread([&] { network.RunOnMainThread([&] { ran.push_back(2); }); }).join();
  network.Update(Frame);
  EXPECT_EQ(ran, (std::vector<int>{1, 2})) << "posted from another thread, run on this one";
}

}  // namespace
