/*
 * Carries the purchase of a floor area on to its neighbours, tables, next shop and event spots.
 * Show is the purchase path and starts with the base unlock, which marks this area bought and
 * saves it. ShowStatus is reached through InitStates, so it also runs when a stored area starts
 * out bought.
 */
#include "shop/AreaController.h"

#include "core/LocalData.h"
#include "core/Progress.h"
#include "progression/RandomEvents.h"
#include "shop/DiningTableController.h"
#include "shop/ShopController.h"

namespace game {

void AreaController::ShowStatus() {
  if (isNewLevel && newLevelScript) newLevelScript->UnlockLevel();
  AddEventPoints();
}

void AreaController::Show() {
  BuildingController::Show();
  ShowNextArea();
  ShowCounters();
  if (!LocalData::gameInit) LocalData::SetGameInit();
  if (isNewLevel && newLevelScript) {
    newLevelScript->UnlockLevel();
    Progress::Opened(newLevelScript->id);
  }
  AddEventPoints();
}

void AreaController::ShowNextArea() {
  for (const auto& node : nextAreas) {
    AreaController* area = node ? node->GetComponent<AreaController>() : nullptr;
    // An area that is already purchasable or bought is skipped, since UnlockGround would put a
    // bought one back to NeedGold.
    if (!area || area->States() != BuildingStates::NotShow) continue;
    area->UnlockGround();
    if (ShopController* shop = area->ParentShopScript())
      shop->SaveData(area->BuildId(), area->buildData);
  }
}

void AreaController::ShowCounters() {
  for (const auto& table : diningTables) {
    if (!table) continue;
    // Only a hidden table changes state; one further on keeps it and is just redrawn and saved.
    if (table->States() == BuildingStates::NotShow) table->SetStates(BuildingStates::NeedGold);
    table->InitStates(true);
    if (ShopController* shop = table->ParentShopScript())
      shop->SaveData(table->BuildId(), table->buildData);
  }
}

void AreaController::AddEventPoints() {
  platform::Node* spots = GetNode().Find("EventPoint");
  RandomEvents* events = RandomEvents::Instance();
  if (!spots || !events) return;
  for (std::size_t i = 0; i < spots->ChildCount(); ++i) events->AddEventPoint(spots->Child(i));
}

}  // namespace game
