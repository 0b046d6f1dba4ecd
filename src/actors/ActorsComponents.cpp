/*
 * Fills the registry it is handed with the actor types that scene files may name, and keeps no
 * state of its own. Each call pairs a text key with a C++ type or a pointer to its member, so
 * reading a scene can go from the key to the member. Enumerations are entered first, then the
 * plain structs, then the components. A member without a Field line here is out of reach of the
 * files and has to be set by code.
 */
#include "actors/ActorsComponents.h"

#include "actors/CustomerController.h"
#include "actors/CustomerCreateManager.h"
#include "actors/Door.h"
#include "actors/DragBgController.h"
#include "actors/DragController.h"
#include "actors/GameManager.h"
#include "actors/JoystickKeys.h"
#include "actors/PlayerManager.h"
#include "actors/StaffController.h"
#include "actors/StaffManager.h"
#include "actors/TakeAwayController.h"
#include "actors/WaiterController.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

void RegisterActorsComponents(platform::ComponentRegistry& registry) {
  registry.AddEnum<ConfigEnum>();
  registry.AddEnum<CustomerStates>();
  registry.AddEnum<RoleAnimStatus>();
  registry.AddEnum<UpgradeType>();
  registry.AddEnum<StaffType>();
  registry.AddEnum<WaiterStates>();
  // The string is the key in the files and the pointer is the member it fills. A member can be
  // renamed freely in C++, but changing a string cuts off files already written with it.
  registry.AddStruct<WaiterDetails>("WaiterDetails")
      .Field("name", &WaiterDetails::name)
      .Field("describe", &WaiterDetails::describe)
      .Field("unlock", &WaiterDetails::unlock)
      .Field("recruitmentCost", &WaiterDetails::recruitmentCost)
      .Field("staffType", &WaiterDetails::staffType);
  registry.AddStruct<UpgradeDetails>("UpgradeDetails")
      .Field("name", &UpgradeDetails::name)
      .Field("describe", &UpgradeDetails::describe)
      .Field("unlock", &UpgradeDetails::unlock)
      .Field("upgradeCost", &UpgradeDetails::upgradeCost)
      .Field("curLevel", &UpgradeDetails::curLevel)
      .Field("maxLevel", &UpgradeDetails::maxLevel)
      .Field("attribute", &UpgradeDetails::attribute)
      .Field("upgradeType", &UpgradeDetails::upgradeType);
  // The one field keeps the key "data" in the files, so the contents sit one level down, under
  // that key.
  registry.AddStruct<WaiterData>("WaiterData").Field("data", &WaiterData::data);
  registry.AddStruct<UpgradeData>("UpgradeData").Field("data", &UpgradeData::data);

  registry.Add<DragController>("DragController")
      .Field("maxRadius", &DragController::maxRadius)
      .Field("moveBackPos", &DragController::moveBackPos)
      .Field("downType", &DragController::downType);
  // With no fields entered, a scene can attach this component by name but has nothing to set on
  // it.
  registry.Add<DragBgController>("DragBgController");
  registry.Add<JoystickKeys>("JoystickKeys").Field("drag", &JoystickKeys::drag);

  registry.Add<PlayerManager>("PlayerManager")
      .Field("touch", &PlayerManager::touch)
      .Field("moveSpeed", &PlayerManager::moveSpeed)
      .Field("serveRadius", &PlayerManager::serveRadius)
      .Field("checkMoneyRadius", &PlayerManager::checkMoneyRadius);

  // Only these two nodes come from the scene. The agent, bubble, bar, icon and animator are looked
  // up by node path in the component's OnCreate, so those child names matter as much as the keys
  // here.
  registry.Add<CustomerController>("CustomerController")
      .Field("pack", &CustomerController::pack)
      .Field("computer", &CustomerController::computer);
  // Customers look for this component on their direct parent node to count their visits, so it
  // belongs on the node they are spawned under.
  registry.Add<CustomerCreateManager>("CustomerCreateManager")
      .Field("customerTemplates", &CustomerCreateManager::customerTemplates)
      .Field("shopContent", &CustomerCreateManager::shopContent)
      .Field("timer", &CustomerCreateManager::timer);
  registry.Add<TakeAwayController>("TakeAwayController");
  registry.Add<Door>("Door").Field("checkRadius", &Door::checkRadius);

  // Each customer reserves room for the longest name in commodityIcons when it is created, so the
  // list should be filled before the first of them.
  registry.Add<GameManager>("GameManager")
      .Field("moneyPrefab", &GameManager::moneyPrefab)
      .Field("moneyContent", &GameManager::moneyContent)
      .Field("coffeePrefab", &GameManager::coffeePrefab)
      .Field("frappuccinoPrefab", &GameManager::frappuccinoPrefab)
      .Field("lattePrefab", &GameManager::lattePrefab)
      .Field("milkTeaPrefab", &GameManager::milkTeaPrefab)
      .Field("cakePrefab", &GameManager::cakePrefab)
      .Field("commodityIcons", &GameManager::commodityIcons)
      .Field("waiterCamera", &GameManager::waiterCamera)
      .Field("playerCamera", &GameManager::playerCamera)
      .Field("staffCamera", &GameManager::staffCamera)
      .Field("coffeeCamera", &GameManager::coffeeCamera)
      .Field("navGrid", &GameManager::navGrid);
  registry.Add<StaffController>("StaffController")
      .Field("staffType", &StaffController::type)  // "type" names the component
      .Field("shop", &StaffController::shop)
      .Field("takeAway", &StaffController::takeAway);
  // Customers look for this component on the direct children of the shop's "Waiters" node when
  // choosing who serves them.
  registry.Add<WaiterController>("WaiterController").Field("shop", &WaiterController::shop);
  registry.Add<StaffManager>("StaffManager")
      .Field("id", &StaffManager::id)
      .Field("waiterData", &StaffManager::waiterData)
      .Field("upgradeData", &StaffManager::upgradeData)
      .Field("waiters", &StaffManager::waiters)
      .Field("icons", &StaffManager::icons)
      .Field("upgradeIcons", &StaffManager::upgradeIcons)
      .Field("waiterListContent", &StaffManager::waiterListContent)
      .Field("upgradeListContent", &StaffManager::upgradeListContent)
      .Field("staffDetail", &StaffManager::staffDetail);
}

}  // namespace game
