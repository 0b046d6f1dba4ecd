#include "shop/CoffeeBean.h"

namespace game {

void CoffeeBean::OnStart() {
  InitNeed();
  InitStates(false);
  if (States() != BuildingStates::Show && collectCollider) collectCollider->SetEnabled(false);
}

void CoffeeBean::Show() {
  BuildingController::Show();
  if (collectCollider) collectCollider->SetEnabled(true);
}

}  // namespace game
