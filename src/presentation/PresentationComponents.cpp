#include "presentation/PresentationComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "presentation/IdleSpin.h"
#include "presentation/MenuButton.h"
#include "presentation/MenuManager.h"
#include "presentation/ParticleSystemStatus.h"
#include "presentation/PuffMotion.h"
#include "presentation/SceneUiRotate.h"

namespace game {

void RegisterPresentationComponents(platform::ComponentRegistry& registry) {
  registry.AddEnum<MenuAction>();

  registry.Add<MenuManager>("MenuManager")
      .Field("signInPage", &MenuManager::signInPage)
      .Field("missionPage", &MenuManager::missionPage)
      .Field("settingPage", &MenuManager::settingPage)
      .Field("staffDetail", &MenuManager::staffDetail)
      .Field("magnetDetail", &MenuManager::magnetDetail)
      .Field("drag", &MenuManager::drag)
      .Field("touch", &MenuManager::touch)
      .Field("moneyPrefab", &MenuManager::moneyPrefab)
      .Field("canvas", &MenuManager::canvas)
      .Field("assetMoneyIcon", &MenuManager::assetMoneyIcon)
      .Field("moneyAnimContent", &MenuManager::moneyAnimContent)
      .Field("moneyText", &MenuManager::moneyText)
      .Field("hideList", &MenuManager::hideList);
  registry.Add<MenuButton>("MenuButton").Field("action", &MenuButton::action);

  registry.Add<ParticleSystemStatus>("ParticleSystemStatus");
  registry.Add<SceneUiRotate>("SceneUiRotate");
  registry.Add<IdleSpin>("IdleSpin")
      .Field("model", &IdleSpin::model)
      .Field("turns", &IdleSpin::turns)
      .Field("bobHeight", &IdleSpin::bobHeight);
  registry.Add<PuffMotion>("PuffMotion")
      .Field("inward", &PuffMotion::inward)
      .Field("turns", &PuffMotion::turns)
      .Field("rise", &PuffMotion::rise);
}

}  // namespace game
