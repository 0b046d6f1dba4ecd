#include "ads/AdNetworkManager.h"

#include <string>
#include <utility>

#include "ads/AdsManager.h"
#include "core/Config.h"
#include "core/Utils.h"
#include "platform/adnet/AdNetworkSettings.h"
#include "platform/scene/World.h"

namespace game {
namespace {

AdsManager* Scheduler() { return AdsManager::Instance(); }

template <class Ad>
void SubscribeAndLoad(Ad& ad, platform::AdEvents events) {
  ad.SetEvents(std::move(events));
  ad.Load(platform::AdRequest::Builder().Build());
}

}  // namespace

platform::AdNetwork* AdNetworkManager::Network() const {
  return GetWorld().Service<platform::AdNetwork>();
}

const platform::AdUnitIds& AdNetworkManager::Units(bool release) const {
  static const platform::AdNetworkSettings Defaults;
  const auto* settings = GetWorld().Service<platform::AdNetworkSettings>();
  const platform::AdNetworkSettings& s = settings ? *settings : Defaults;
  return release ? s.release : s.test;
}

template <void (AdNetworkManager::*Step)()>
std::function<void()> AdNetworkManager::OnMainThread() {
  // Only values cross threads: a handle, resolved on the main thread, and the queue, which
  // outlives the scheduler while the ad holds it. The step is part of the type, so that what
  // each event posts is small enough to copy without the heap.
  const platform::Handle<AdNetworkManager> self = this;
  QueueAction run = [self](const std::any&) {
    if (AdNetworkManager* adapter = self.Get()) (adapter->*Step)();
  };
  if (AdsManager* ads = Scheduler())
    return [queue = ads->Queue(), run = std::move(run)] { queue->Post(run, {}); };
  return
      [network = Network(), run = std::move(run)] { network->RunOnMainThread([run] { run({}); }); };
}

void AdNetworkManager::Init() {
  platform::AdNetwork* network = Network();
  if (!network) return;
  network->Initialize([network] { network->RunOnMainThread([] {}); });
  RequestAndLoadRewardedAd();
  RequestAndLoadInterstitialAd();
}

void AdNetworkManager::RequestAndLoadRewardedAd() {
  platform::AdNetwork* network = Network();
  if (!network) return;
  rewardedAd = network->CreateRewardedAd(Units(true).rewarded);
  platform::AdEvents events;
  events.loaded = OnMainThread<&AdNetworkManager::RewardedLoaded>();
  events.failedToLoad = [failed = OnMainThread<&AdNetworkManager::RewardedFailedToLoad>()](
                            const std::string& /*reason*/) { failed(); };
  events.opening = OnMainThread<&AdNetworkManager::RewardedOpening>();
  events.userEarnedReward = OnMainThread<&AdNetworkManager::RewardEarned>();
  events.closed = OnMainThread<&AdNetworkManager::RewardedClosed>();
  SubscribeAndLoad(*rewardedAd, std::move(events));
}

void AdNetworkManager::RequestAndLoadInterstitialAd() {
  platform::AdNetwork* network = Network();
  if (!network) return;
  interstitialAd = network->CreateInterstitialAd(Units(Config::adIsRelease).interstitial);
  platform::AdEvents events;
  events.opening = OnMainThread<&AdNetworkManager::InterstitialOpening>();
  events.closed = OnMainThread<&AdNetworkManager::InterstitialClosed>();
  SubscribeAndLoad(*interstitialAd, std::move(events));
}

void AdNetworkManager::RequestBannerAd() {
  platform::AdNetwork* network = Network();
  if (!network) return;
  bannerView.reset();
  bannerView =
      network->CreateBannerView(Units(Config::adIsRelease).banner, platform::AdSize::SmartBanner,
                                platform::AdPosition::Bottom);
  platform::AdEvents events;
  events.loaded = OnMainThread<&AdNetworkManager::BannerLoaded>();
  SubscribeAndLoad(*bannerView, std::move(events));
}

void AdNetworkManager::ShowRewardedAd() {
  if (rewardedAd && rewardedAd->IsLoaded()) rewardedAd->Show();
}

void AdNetworkManager::ShowInterstitialAd() {
  if (interstitialAd && interstitialAd->IsLoaded()) interstitialAd->Show();
}

void AdNetworkManager::ShowBanner() {
  if (bannerView) bannerView->Show();
}

void AdNetworkManager::HideBanner() {
  if (bannerView) bannerView->Hide();
}

bool AdNetworkManager::InterstitialIsLoaded() const {
  return interstitialAd && interstitialAd->IsLoaded();
}

platform::Routine AdNetworkManager::RewardIsLoad() {
  co_await platform::WaitForSeconds(RewardRetryTime);
  RequestAndLoadRewardedAd();
}

void AdNetworkManager::OnDestroy() {
  // Ends their events before this component goes.
  rewardedAd.reset();
  interstitialAd.reset();
  bannerView.reset();
}

void AdNetworkManager::RewardedLoaded() {
  if (auto* ads = Scheduler()) ads->HandleLoaded();
}

void AdNetworkManager::RewardedFailedToLoad() {
  if (Utils::IsNetworkReachability(GetWorld())) StartRoutine(RewardIsLoad());
  if (auto* ads = Scheduler()) ads->HandleFailedToLoad();
}

void AdNetworkManager::RewardedOpening() {
  if (auto* ads = Scheduler()) ads->HandleOpen();
}

void AdNetworkManager::RewardEarned() {
  if (auto* ads = Scheduler()) ads->HandleShowResult();
}

void AdNetworkManager::RewardedClosed() {
  if (auto* ads = Scheduler()) ads->HandleRewardedAdClosed();
  RequestAndLoadRewardedAd();
}

void AdNetworkManager::InterstitialOpening() {
  if (auto* ads = Scheduler()) ads->HandleInterstitialAdOpen();
}

void AdNetworkManager::InterstitialClosed() {
  if (auto* ads = Scheduler()) ads->HandleInterstitialAdClosed();
  RequestAndLoadInterstitialAd();
}

void AdNetworkManager::BannerLoaded() {
  if (auto* ads = Scheduler()) ads->HandleBannerAdLoad();
}

}  // namespace game
