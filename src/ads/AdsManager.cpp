#include "ads/AdsManager.h"

namespace game {

// Not in any scene yet: nothing reaches these.
void AdsManager::ShowRewardedAd(std::function<void()>) {}
bool AdsManager::InterstitialAdIsLoad() const { return false; }
void AdsManager::ShowInterstitialAd() {}

}  // namespace game
