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
#include "actors/TakeAwayController.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

void RegisterActorsComponents(platform::ComponentRegistry& registry) {
  registry.AddEnum<ConfigEnum>();
  registry.AddEnum<CustomerStates>();
  registry.AddEnum<RoleAnimStatus>();
  registry.AddEnum<UpgradeType>();

  registry.Add<DragController>("DragController")
      .Field("maxRadius", &DragController::maxRadius)
      .Field("moveBackPos", &DragController::moveBackPos)
      .Field("downType", &DragController::downType);
  registry.Add<DragBgController>("DragBgController");
  registry.Add<JoystickKeys>("JoystickKeys").Field("drag", &JoystickKeys::drag);

  registry.Add<PlayerManager>("PlayerManager")
      .Field("touch", &PlayerManager::touch)
      .Field("moveSpeed", &PlayerManager::moveSpeed)
      .Field("serveRadius", &PlayerManager::serveRadius)
      .Field("checkMoneyRadius", &PlayerManager::checkMoneyRadius);

  registry.Add<CustomerController>("CustomerController")
      .Field("pack", &CustomerController::pack)
      .Field("computer", &CustomerController::computer);
  registry.Add<CustomerCreateManager>("CustomerCreateManager")
      .Field("customerTemplates", &CustomerCreateManager::customerTemplates)
      .Field("shopContent", &CustomerCreateManager::shopContent);
  registry.Add<TakeAwayController>("TakeAwayController");
  registry.Add<Door>("Door").Field("checkRadius", &Door::checkRadius);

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
  registry.Add<StaffController>("StaffController");
}

}  // namespace game
