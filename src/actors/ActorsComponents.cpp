#include "actors/ActorsComponents.h"

#include "actors/DragBgController.h"
#include "actors/DragController.h"
#include "actors/GameManager.h"
#include "actors/JoystickKeys.h"
#include "actors/PlayerManager.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

void RegisterActorsComponents(platform::ComponentRegistry& registry) {
  registry.AddEnum<ConfigEnum>("ConfigEnum", {{"Default", 0}, {"Down", 1}, {"Up", 2}, {"Move", 3}});
  registry.AddEnum<RoleAnimStatus>("RoleAnimStatus", {{"NormalIdle", 0},
                                                      {"NormalRun", 1},
                                                      {"ServeRun", 2},
                                                      {"ServeIdle", 3},
                                                      {"Move", 4},
                                                      {"Computer", 5},
                                                      {"DeckSitDown", 6},
                                                      {"BarCounterSitDown", 7},
                                                      {"MakingCoffee", 8},
                                                      {"DeckStandUp", 9},
                                                      {"BarCounterStandUp", 10},
                                                      {"ManagerIdle", 11}});
  registry.AddEnum<UpgradeType>("UpgradeType", {{"Tray", 0}, {"Car", 1}, {"MaxCoffee", 2}});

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

  registry.Add<GameManager>("GameManager")
      .Field("moneyContent", &GameManager::moneyContent)
      .Field("waiterCamera", &GameManager::waiterCamera)
      .Field("playerCamera", &GameManager::playerCamera)
      .Field("staffCamera", &GameManager::staffCamera)
      .Field("coffeeCamera", &GameManager::coffeeCamera)
      .Field("navGrid", &GameManager::navGrid);
}

}  // namespace game
