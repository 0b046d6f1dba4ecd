#pragma once

#include <functional>
#include <memory>

#include "platform/adnet/AdNetwork.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace platform {
struct AdUnitIds;
}

namespace game {

/// The thin layer between the scheduler (AdsManager) and the world's ad network: initialises
/// it, makes and loads the rewarded, interstitial and banner ads with the right unit
/// identifiers, shows them, loads the next after each close, retries a failed rewarded load
/// after 5 s of game time while the device is online, and hands every network event to the
/// scheduler's handler of the same meaning on the main thread (through its work queue). Without
/// a network in the world nothing ever loads. Main thread.
class AdNetworkManager : public platform::Component {
 public:
  std::unique_ptr<platform::BannerView> bannerView;        ///< the latest banner, or none
  std::unique_ptr<platform::FullScreenAd> interstitialAd;  ///< the latest interstitial
  std::unique_ptr<platform::FullScreenAd> rewardedAd;      ///< the latest rewarded ad

  /// Game seconds before a failed rewarded load is tried again.
  static constexpr float RewardRetryTime = 5.0f;

  /// Starts the network, then loads a rewarded ad and an interstitial.
  void Init();
  void RequestAndLoadRewardedAd();
  void RequestAndLoadInterstitialAd();
  /// Replaces the banner with a new one at the bottom of the screen and loads it.
  void RequestBannerAd();
  /// Show the current ad when the network has it loaded; nothing otherwise.
  void ShowRewardedAd();
  void ShowInterstitialAd();
  void ShowBanner();
  void HideBanner();
  /// The network holds a loaded interstitial.
  [[nodiscard]] bool InterstitialIsLoaded() const;
  /// The retry: waits 5 s of game time (standing still while the game is paused), then loads.
  platform::Routine RewardIsLoad();

 protected:
  void OnDestroy() override;

 private:
  // One kind's handlers, made once and lent by reference to each new ad of that kind, so that
  // the next ad after a close or a failed load needs no heap. Remade for another scheduler,
  // once the ad that borrowed them is gone.
  struct Relay {
    platform::AdEvents events;
    const void* queue = nullptr;  // the scheduler's queue they post to (null: the network)
    bool made = false;
  };

  [[nodiscard]] platform::AdNetwork* Network() const;
  /// True when `relay` must be (re)made for the current scheduler; marks it made.
  bool Remake(Relay& relay) const;
  /// The release units, or the network's test units.
  [[nodiscard]] const platform::AdUnitIds& Units(bool release) const;
  /// A network event handler (any thread) that runs `Step` on the main thread.
  template <void (AdNetworkManager::*Step)()>
  [[nodiscard]] std::function<void()> OnMainThread();

  void RewardedLoaded();
  void RewardedFailedToLoad();
  void RewardedOpening();
  void RewardEarned();
  void RewardedClosed();
  void InterstitialOpening();
  void InterstitialClosed();
  void BannerLoaded();

  // Outlived by the ads only until OnDestroy, which ends their events first.
  Relay rewardedRelay_, interstitialRelay_, bannerRelay_;
};

}  // namespace game
