/*
 * Keeps the collect volume off until the area is bought.
 */
#include "shop/CoffeeBean.h"

namespace game {

void CoffeeBean::OnStart() {
  BuildingController::OnStart();
  // The base start can itself unlock a fully paid pad, so the state is read after it.
  if (States() != BuildingStates::Show && collectCollider) collectCollider->SetEnabled(false);
}

void CoffeeBean::Show() {
  BuildingController::Show();
  if (collectCollider) collectCollider->SetEnabled(true);
}

}  // namespace game
