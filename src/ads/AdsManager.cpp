/*
 * Decides when ads may show and what the game does around them: requests go out through the
 * adapter, and the network's events come back as handler calls that update the readiness flags,
 * the counters and the pause. A rewarded ad that pays out passes through loaded, open, earned and
 * closed; the callback runs in the close step, which the fallback without an ad shares. Opening a
 * full-screen ad stops game time and closing it restores the scale. The per-frame update runs the
 * interstitial cool-down and drains the work queue.
 */
#include "ads/AdsManager.h"

#include <utility>

#include "ads/AdNetworkManager.h"
#include "core/BaseAction.h"
#include "core/LocalData.h"
#include "platform/scene/World.h"
#include "presentation/AudioManager.h"

namespace game {

void AdsManager::OnCreate() {
  Singleton::OnCreate();
  // A duplicate stops here, so it is not kept across loads and adds no report section.
  if (Instance() != this) return;
  if (!GetNode().Parent()) GetWorld().KeepAcrossLoads(&GetNode());
  // Without this, a scheduler made at game time 100 would stamp a 5 s post as due at 5, and the
  // first drain would run it.
  queue_->SetClock(GetWorld().GetTime().time);
  report_ = GetWorld().GetReport().Add("Ads", [this](platform::ReportWriter& out) {
    out.Number("requests", counts_.requests);
    out.Number("shown", counts_.shown);
    out.Number("rewards", counts_.rewards);
    out.Number("rewardsWithoutAd", counts_.rewardsWithoutAd);
    out.Number("failures", counts_.failures);
    out.Number("interstitials", counts_.interstitials);
    out.Number("pausedSeconds", counts_.pausedSeconds);
  });
}

void AdsManager::OnDestroy() {
  GetWorld().GetReport().Remove(report_);
  Singleton::OnDestroy();
}

void AdsManager::OnStart() {
  if (Instance() == this && adNetwork) adNetwork->Init();  // a copy that lost starts nothing
}

void AdsManager::OnUpdate() {
  const platform::Time& time = GetWorld().GetTime();
  if (!interstitialIsLoaded) {
    // Real time, so the cool-down keeps running while the game clock stands at scale 0.
    interstitialCountdown -= time.unscaledDeltaTime;
    if (interstitialCountdown < 0.0f) {
      interstitialIsLoaded = true;
      interstitialCountdown = InterstitialIntervalTime;
    }
  }
  if (paused_) counts_.pausedSeconds += time.unscaledDeltaTime;
  queue_->Drain(time.time);
}

void AdsManager::QueueOnMainThread(QueueAction action, std::any param) {
  queue_->Post(std::move(action), std::move(param));
}

void AdsManager::QueueOnMainThread(QueueAction action, std::any param, float time) {
  queue_->Post(std::move(action), std::move(param), time);
}

void AdsManager::ShowRewardedAd(std::function<void()> callback) {
  ++counts_.requests;
  rewardAdCallBack = std::move(callback);
  // Checked first: with the fallback on, a second request while an ad plays would otherwise
  // grant its reward at once and restart the game under the ad.
  if (isRewardAdShowing) return;
  if (rewardedIsLoaded) {
    isRewardAdShowing = true;
    if (adNetwork) adNetwork->ShowRewardedAd();
    rewardedIsLoaded = false;
    BaseAction::RefreshAdBtn(false);
  } else if (isNotAd) {
    // Counted only with a callback, since the close handler counts a reward only then; that
    // handler is reused as if an ad had been earned, its Resume included.
    if (rewardAdCallBack) ++counts_.rewardsWithoutAd;
    rewardedIsFinish = true;
    HandleRewardedAdClosed();
  }
}

bool AdsManager::InterstitialAdIsLoad() const {
  return adNetwork && adNetwork->InterstitialIsLoaded() && interstitialIsLoaded;
}

void AdsManager::ShowInterstitialAd() {
  if (adNetwork) adNetwork->ShowInterstitialAd();
}

void AdsManager::ShowAdBtn() { BaseAction::RefreshAdBtn(rewardedIsLoaded); }

void AdsManager::Pause() {
  paused_ = true;
  ++counts_.shown;
  GetWorld().GetTime().timeScale = 0.0f;
  if (auto* audio = AudioManager::Instance()) audio->StopBackground();
}

void AdsManager::Resume() {
  paused_ = false;
  GetWorld().GetTime().timeScale = LocalData::curGameTimeScale;
  if (auto* audio = AudioManager::Instance()) audio->GetBackground();
}

void AdsManager::HandleOpen() {
  Pause();
  rewardedIsLoaded = false;
  BaseAction::RefreshAdBtn(false);
}

void AdsManager::HandleShowResult() { rewardedIsFinish = true; }

void AdsManager::HandleRewardedAdClosed() {
  Resume();
  // Cleared before the callback runs, or a new request made from inside it would return early as
  // if an ad were still showing.
  isRewardAdShowing = false;
  if (!rewardedIsFinish) return;  // not earned: the callback waits for the next request
  rewardedIsFinish = false;
  // Taken out before it runs: the reward may ask for the next ad, which stores its own.
  std::function<void()> callback = std::exchange(rewardAdCallBack, nullptr);
  if (!callback) return;
  ++counts_.rewards;
  callback();
}

void AdsManager::HandleLoaded() {
  rewardedIsLoaded = true;
  BaseAction::RefreshAdBtn(true);
}

void AdsManager::HandleFailedToLoad() {
  ++counts_.failures;
  rewardedIsLoaded = false;
  BaseAction::RefreshAdBtn(false);
}

void AdsManager::HandleInterstitialAdOpen() {
  Pause();
  ++counts_.interstitials;
  LocalData::gameCount = 0;
}

void AdsManager::HandleInterstitialAdClosed() {
  Resume();
  // Starts the next cool-down: OnUpdate counts the 30 s down, and the flag stays false until they
  // are spent.
  interstitialCountdown = InterstitialIntervalTime;
  interstitialIsLoaded = false;
}

void AdsManager::HandleBannerAdLoad() { bannerIsLoaded = true; }

}  // namespace game
