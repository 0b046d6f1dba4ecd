#pragma once

#include <functional>

#include "core/Singleton.h"

namespace game {

/// Advertisement scheduling. Until it stands in the scene, Instance() is absent: callers skip
/// the interstitial and grant rewards directly where the game allows it.
class AdsManager : public Singleton<AdsManager> {
 public:
  /// Shows a rewarded ad; `callback` runs once the reward is earned.
  void ShowRewardedAd(std::function<void()> callback);
  /// True when an interstitial may be shown now.
  [[nodiscard]] bool InterstitialAdIsLoad() const;
  void ShowInterstitialAd();
};

}  // namespace game
