// The simulated network's threads under load: its event thread raising while the main thread
// makes, shows and drops ads, and other threads sending actions to the main thread. Run under
// the thread sanitizer by scripts/test.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/adnet/SimulatedAdNetwork.h"

namespace {

TEST(SimulatedAdNetworkThreadedTest, AdsComeAndGoWhileEventsAndActionsCrossThreads) {
  platform::AdNetworkSettings settings;
  settings.fillRate = 0.7f;
  settings.latency = 0.0f;
  settings.adLength = 0.05f;
  settings.autoClose = true;  // nobody waits: the events race the main thread
  platform::SimulatedAdNetwork network(settings, nullptr);

  constexpr int Senders = 4;
  constexpr int ActionsEach = 2000;
  std::atomic<int> actionsRun{0};
  std::atomic<int> senders{Senders};
  std::vector<std::thread> threads;
  for (int s = 0; s < Senders; ++s)
    threads.emplace_back([&] {
      for (int i = 0; i < ActionsEach; ++i) network.RunOnMainThread([&] { ++actionsRun; });
      --senders;
    });

  // Events count into the ad's own slot; a dropped ad's slot must stay as it was then.
  struct Counts {
    std::atomic<int> answers{0}, opened{0}, closed{0};
    int atDrop = -1;  // events counted when the ad was dropped
    [[nodiscard]] int Total() const { return answers + opened + closed; }
  };
  std::vector<std::unique_ptr<Counts>> counts;
  std::vector<std::pair<std::unique_ptr<platform::FullScreenAd>, Counts*>> live;
  for (int frame = 0; frame < 3000 || senders > 0; ++frame) {
    if (frame % 3 == 0) {
      counts.push_back(std::make_unique<Counts>());
      Counts* c = counts.back().get();
      platform::AdEvents e;
      e.loaded = [c] { ++c->answers; };
      e.failedToLoad = [c](const std::string&) { ++c->answers; };
      e.opening = [c] { ++c->opened; };
      e.closed = [c] { ++c->closed; };
      auto ad = frame % 2 ? network.CreateRewardedAd("r") : network.CreateInterstitialAd("i");
      ad->SetEvents(std::move(e));
      ad->Load(platform::AdRequest::Builder().Build());
      live.emplace_back(std::move(ad), c);
    }
    for (auto& [ad, c] : live)
      if (ad->IsLoaded()) ad->Show();
    if (live.size() > 8) {  // the oldest goes, whatever it is doing
      live.front().first.reset();
      live.front().second->atDrop = live.front().second->Total();
      live.erase(live.begin());
    }
    network.Update(1.0f / 60.0f);
  }
  for (auto& t : threads) t.join();
  // The event thread may lag the frames by any amount on a busy machine (every ad dropped
  // before its opening was raised): the ads still alive get their events before the count.
  const auto opening = [&] {
    int n = 0;
    for (const auto& c : counts) n += c->opened;
    return n;
  };
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  do {
    network.Update(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (opening() == 0 && std::chrono::steady_clock::now() < giveUp);
  EXPECT_EQ(actionsRun.load(), Senders * ActionsEach) << "every action ran once";
  int opened = 0, closed = 0;
  for (const auto& c : counts) {
    EXPECT_LE(c->answers.load(), 1) << "one answer per load";
    if (c->atDrop >= 0) {
      EXPECT_EQ(c->Total(), c->atDrop) << "no event after the ad was dropped";
    }
    opened += c->opened;
    closed += c->closed;
  }
  EXPECT_GT(opened, 0) << "ads did play";
  EXPECT_LE(closed, opened);
}

}  // namespace
