/*
 * Creates the rewarded, interstitial and banner ads on the platform's ad network and passes their
 * events on to the scheduler. An event handler posts one of the private steps to the main thread,
 * through the scheduler's queue or, without a scheduler, through the network itself. The handlers
 * live in one relay per kind of ad and are reused from ad to ad, while the ads hold only
 * references to them. Closing a rewarded or interstitial ad requests its successor.
 */
#include "ads/AdNetworkManager.h"

#include <functional>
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

// Handlers that call `relay`'s by reference: small enough to need no heap.
template <class Ad>
void SubscribeAndLoad(Ad& ad, const platform::AdEvents& relay) {
  // Empty handlers are left out, because a reference to an empty function would count as set and
  // throw when called. The relay must stay in place for as long as the ad can raise events.
  platform::AdEvents lent;
  if (relay.loaded) lent.loaded = std::cref(relay.loaded);
  if (relay.failedToLoad) lent.failedToLoad = std::cref(relay.failedToLoad);
  if (relay.opening) lent.opening = std::cref(relay.opening);
  if (relay.userEarnedReward) lent.userEarnedReward = std::cref(relay.userEarnedReward);
  if (relay.closed) lent.closed = std::cref(relay.closed);
  // The handlers are set before loading starts, so that an early result is not missed.
  ad.SetEvents(std::move(lent));
  ad.Load(platform::AdRequest::Builder().Build());
}

}  // namespace

platform::AdNetwork* AdNetworkManager::Network() const {
  return GetWorld().Service<platform::AdNetwork>();
}

const platform::AdUnitIds& AdNetworkManager::Units(bool release) const {
  // Static, because the function returns a reference into it when the world has no settings
  // service.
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
    // If the component has gone by the time the step runs, the handle gives null and the step is
    // skipped.
    if (AdNetworkManager* adapter = self.Get()) (adapter->*Step)();
  };
  // The scheduler is looked up when the handler is built, not when the event fires, which is why
  // Remake compares queues.
  if (AdsManager* ads = Scheduler())
    return [queue = ads->Queue(), run = std::move(run)] { queue->Post(run, {}); };
  // Callers return early without a network, so the captured pointer is set.
  return
      [network = Network(), run = std::move(run)] { network->RunOnMainThread([run] { run({}); }); };
}

// Returns true when the caller has to fill in the handlers: on first use, or when the scheduler's
// queue is a different one. A null queue stands for no scheduler, so `made` is what tells a filled
// relay from a fresh one.
bool AdNetworkManager::Remake(Relay& relay) const {
  const AdsManager* ads = Scheduler();
  const void* queue = ads ? ads->Queue().get() : nullptr;
  if (relay.made && relay.queue == queue) return false;
  relay = {.events = {}, .queue = queue, .made = true};
  return true;
}

void AdNetworkManager::Init() {
  platform::AdNetwork* network = Network();
  if (!network) return;
  // The loads below do not wait for this callback; it only posts an empty task to the main thread.
  network->Initialize([network] { network->RunOnMainThread([] {}); });
  RequestAndLoadRewardedAd();
  RequestAndLoadInterstitialAd();
}

void AdNetworkManager::RequestAndLoadRewardedAd() {
  platform::AdNetwork* network = Network();
  if (!network) return;
  // The previous ad is replaced before Remake runs, since its handlers refer to the relay that
  // Remake may overwrite.
  rewardedAd = network->CreateRewardedAd(Units(true).rewarded);
  if (Remake(rewardedRelay_)) {
    platform::AdEvents& events = rewardedRelay_.events;
    events.loaded = OnMainThread<&AdNetworkManager::RewardedLoaded>();
    // The step takes no arguments, so the reason is dropped here.
    events.failedToLoad = [failed = OnMainThread<&AdNetworkManager::RewardedFailedToLoad>()](
                              const std::string& /*reason*/) { failed(); };
    events.opening = OnMainThread<&AdNetworkManager::RewardedOpening>();
    events.userEarnedReward = OnMainThread<&AdNetworkManager::RewardEarned>();
    events.closed = OnMainThread<&AdNetworkManager::RewardedClosed>();
  }
  SubscribeAndLoad(*rewardedAd, rewardedRelay_.events);
}

void AdNetworkManager::RequestAndLoadInterstitialAd() {
  platform::AdNetwork* network = Network();
  if (!network) return;
  interstitialAd = network->CreateInterstitialAd(Units(Config::adIsRelease).interstitial);
  if (Remake(interstitialRelay_)) {
    interstitialRelay_.events.opening = OnMainThread<&AdNetworkManager::InterstitialOpening>();
    interstitialRelay_.events.closed = OnMainThread<&AdNetworkManager::InterstitialClosed>();
  }
  SubscribeAndLoad(*interstitialAd, interstitialRelay_.events);
}

void AdNetworkManager::RequestBannerAd() {
  platform::AdNetwork* network = Network();
  if (!network) return;
  // Removes the old banner first; assignment alone would create the new one while the old one
  // still existed.
  bannerView.reset();
  bannerView =
      network->CreateBannerView(Units(Config::adIsRelease).banner, platform::AdSize::SmartBanner,
                                platform::AdPosition::Bottom);
  if (Remake(bannerRelay_))
    bannerRelay_.events.loaded = OnMainThread<&AdNetworkManager::BannerLoaded>();
  SubscribeAndLoad(*bannerView, bannerRelay_.events);
}

void AdNetworkManager::ShowRewardedAd() {
  // An ad that is not loaded is skipped silently, and the caller is not told.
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

// Waits before asking again, so that failures do not turn into a tight loop. Another failure comes
// back through RewardedFailedToLoad, which may start this again.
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
  // A retry is started only if the network is reachable at the moment of failure; the scheduler
  // hears of the failure either way.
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
  // Replaces the closed ad, so the scheduler is told first and the next one starts loading without
  // waiting for a request.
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
