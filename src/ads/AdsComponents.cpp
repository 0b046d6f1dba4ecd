/*
 * Ties the ad components to the names scene files use for them; only the scheduler also exposes
 * fields, its adapter handle and the fallback switch.
 */
#include "ads/AdsComponents.h"

#include "ads/AdButtonStatus.h"
#include "ads/AdNetworkManager.h"
#include "ads/AdsManager.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

void RegisterAdsComponents(platform::ComponentRegistry& registry) {
  registry.Add<AdsManager>("AdsManager")
      .Field("adNetwork", &AdsManager::adNetwork)
      .Field("isNotAd", &AdsManager::isNotAd);
  registry.Add<AdNetworkManager>("AdNetworkManager");
  registry.Add<AdButtonStatus>("AdButtonStatus");
}

}  // namespace game
