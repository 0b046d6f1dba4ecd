/*
 * Registers the goods enum and the two core components with the engine's registry, exposing the
 * loading bar and label as fields that scene data can set by name.
 */
#include "core/CoreComponents.h"

#include "core/CommodityType.h"
#include "core/LoadingManager.h"
#include "core/ObserverManager.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

void RegisterCoreComponents(platform::ComponentRegistry& registry) {
  registry.AddEnum<CommodityType>();
  registry.Add<LoadingManager>("LoadingManager")
      .Field("progress", &LoadingManager::progress)
      .Field("progressText", &LoadingManager::progressText);
  registry.Add<ObserverManager>("ObserverManager");
}

}  // namespace game
