/*
 * Runs the network that stands in when ads are off: a load only fails, the failure waits for the
 * next Update, and Show raises nothing. One ad is dropped between its load and that Update, so its
 * pending failure must go with it.
 */
#include <gtest/gtest.h>

#include "AdEventLog.h"
#include "platform/adnet/NeverFillAdNetwork.h"

namespace {

using test::Lines;

TEST(NeverFillAdNetworkTest, EveryLoadFailsAtTheNextFrameAndNothingShows) {
  platform::NeverFillAdNetwork network;
  test::AdEventLog log;
  auto rewarded = network.CreateRewardedAd("r");
  auto banner =
      network.CreateBannerView("b", platform::AdSize::SmartBanner, platform::AdPosition::Bottom);
  auto dropped = network.CreateInterstitialAd("i");
  rewarded->SetEvents(log.For("r"));
  banner->SetEvents(log.For("b"));
  dropped->SetEvents(log.For("i"));
  for (auto* ad : {rewarded.get(), dropped.get()}) ad->Load(platform::AdRequest::Builder().Build());
  banner->Load(platform::AdRequest::Builder().Build());
  dropped.reset();
  // Take also empties the log, so the last check sees only what followed the failures.
  EXPECT_EQ(log.Take(), Lines{}) << "nothing before the frame";
  network.Update(1.0f / 60.0f);
  EXPECT_EQ(log.Take(), (Lines{"r:failed ads are off", "b:failed ads are off"}))
      << "a dropped ad hears nothing";
  rewarded->Show();
  banner->Show();
  network.Update(1.0f / 60.0f);
  EXPECT_FALSE(rewarded->IsLoaded());
  EXPECT_EQ(log.Take(), Lines{});
}

}  // namespace
