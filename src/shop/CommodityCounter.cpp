#include "shop/CommodityCounter.h"

#include "shop/ShopController.h"

namespace game {

void CommodityCounter::OnStart() {
  InitNeed();
  InitStates(false);
  if (States() != BuildingStates::Show && collectCollider) collectCollider->SetEnabled(false);
}

void CommodityCounter::ShowStatus() {
  if (shop) shop->AddCommodity(commodityType);
}

void CommodityCounter::Show() {
  BuildingController::Show();
  if (shop) shop->AddCommodity(commodityType);
  if (collectCollider) collectCollider->SetEnabled(true);
}

}  // namespace game
