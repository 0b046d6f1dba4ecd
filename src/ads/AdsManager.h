#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "ads/MainThreadQueue.h"
#include "core/Singleton.h"
#include "platform/scene/Object.h"
#include "platform/scene/Report.h"

namespace game {

class AdNetworkManager;

/// The one place the game asks for ads and learns about them: rewarded requests and their
/// reward callbacks, the interstitial's real-time cool-down, the pause of the game and its
/// music while a full-screen ad is on the screen, the ad buttons' readiness, and the
/// main-thread work queue it drains every frame. Survives scene loads. The network's events
/// reach its handlers on the main thread; only the queue posts may come from other threads.
class AdsManager : public Singleton<AdsManager> {
 public:
  platform::Handle<AdNetworkManager> adNetwork;  ///< the adapter to the ad network
  bool rewardedIsFinish = false;       ///< the rewarded ad on the screen has earned its reward
  bool rewardedIsLoaded = false;       ///< a rewarded ad is ready to show
  bool bannerIsLoaded = false;         ///< a banner has loaded
  bool isNotAd = true;                 ///< no rewarded ad ready: grant the reward at once
  float interstitialCountdown = 0.0f;  ///< real seconds left of the interstitial cool-down
  static constexpr float InterstitialIntervalTime = 30.0f;  ///< the cool-down, real seconds
  bool interstitialIsLoaded = false;       ///< the cool-down is over: an interstitial may show
  bool isRewardAdShowing = false;          ///< a rewarded ad was asked for and has not closed
  std::function<void()> rewardAdCallBack;  ///< the latest rewarded request's reward

  /// Shows a rewarded ad; `callback` runs once the player has earned the reward (at once when
  /// none is ready and the fallback is on). A request while one is on the screen only
  /// replaces the callback.
  void ShowRewardedAd(std::function<void()> callback);
  /// True when the adapter holds a loaded interstitial and the cool-down is over.
  [[nodiscard]] bool InterstitialAdIsLoad() const;
  void ShowInterstitialAd();
  /// Tells every ad button whether a rewarded ad is ready.
  void ShowAdBtn();
  /// Posts work to the main thread: at the next frame, or after `time` seconds of game clock.
  /// Any thread, while the manager lives.
  void QueueOnMainThread(QueueAction action, std::any param);
  void QueueOnMainThread(QueueAction action, std::any param, float time);
  /// The queue itself, for senders that may outlive the manager (the network's events).
  [[nodiscard]] const std::shared_ptr<MainThreadQueue>& Queue() const { return queue_; }

  [[nodiscard]] bool RewardedIsLoaded() const { return rewardedIsLoaded; }
  [[nodiscard]] bool BannerIsLoaded() const { return bannerIsLoaded; }
  [[nodiscard]] bool IsNotAd() const { return isNotAd; }

  // The network's events, on the main thread.
  void HandleLoaded();
  void HandleFailedToLoad();
  void HandleOpen();
  void HandleShowResult();
  void HandleRewardedAdClosed();
  void HandleInterstitialAdOpen();
  void HandleInterstitialAdClosed();
  void HandleBannerAdLoad();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Pause();
  void Resume();

  std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
  bool paused_ = false;  // a full-screen ad is open
  // For the exit report.
  struct Counts {
    std::int32_t requests = 0;          // rewarded requests
    std::int32_t shown = 0;             // full-screen ads opened
    std::int32_t rewards = 0;           // reward callbacks run
    std::int32_t rewardsWithoutAd = 0;  // of those, granted by the fallback
    std::int32_t failures = 0;          // rewarded loads that failed
    std::int32_t interstitials = 0;     // interstitials opened
    double pausedSeconds = 0.0;         // real time with the game paused for an ad
  } counts_;
  platform::ReportHandle report_;
};

}  // namespace game
