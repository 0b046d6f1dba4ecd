/*
 * Binds the shop components' members to the names under which scene files set them. Buildings go
 * through AddBuilding, which adds the fields they share before their own; the other components are
 * registered directly. Only level data is bound, while state that the components build for
 * themselves at run time stays out.
 */
#include "shop/ShopComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "shop/AreaController.h"
#include "shop/CarCreater.h"
#include "shop/CoffeeBean.h"
#include "shop/CoffeeController.h"
#include "shop/CommodityCounter.h"
#include "shop/DiningTableController.h"
#include "shop/Price.h"
#include "shop/PutInCoffeeBean.h"
#include "shop/ShopController.h"
#include "shop/TransportCar.h"

namespace game {
namespace {

// Every building type carries the base fields first.
template <class T>
platform::ComponentRegistry::Builder<T> AddBuilding(platform::ComponentRegistry& registry,
                                                    const char* name) {
  // The three members belong to BuildingController, so T has to derive from it. The builder is
  // returned so that the caller can chain its own fields.
  auto builder = registry.Add<T>(name);
  builder.Field("buildData", &BuildingController::buildData)
      .Field("collider", &BuildingController::collider)
      .Field("trigger", &BuildingController::trigger);
  return builder;
}

}  // namespace

void RegisterShopComponents(platform::ComponentRegistry& registry) {
  registry.AddEnum<BuildingStates>();
  registry.AddEnum<DiningTableType>();
  registry.AddStruct<BuildData>("BuildData")
      .Field("id", &BuildData::id)
      .Field("status", &BuildData::status)
      .Field("cost", &BuildData::cost);

  // The shop's map of saved records is not a field, because OnCreate loads it from the record
  // store under `id`.
  registry.Add<ShopController>("ShopController")
      .Field("id", &ShopController::id)
      .Field("unlockLevelShowModels", &ShopController::unlockLevelShowModels);
  AddBuilding<AreaController>(registry, "AreaController")
      .Field("nextAreas", &AreaController::nextAreas)
      .Field("diningTables", &AreaController::diningTables)
      .Field("isNewLevel", &AreaController::isNewLevel)
      .Field("newLevelScript", &AreaController::newLevelScript);
  // The seat list is left out: InitData builds it from the table's chairs.
  AddBuilding<DiningTableController>(registry, "DiningTableController")
      .Field("diningTableType", &DiningTableController::diningTableType);
  AddBuilding<CoffeeBean>(registry, "CoffeeBean")
      .Field("collectCollider", &CoffeeBean::collectCollider);
  // The nodes and makeTime are left out, since OnStart finds them by path and from Config.
  AddBuilding<CommodityCounter>(registry, "CommodityCounter")
      .Field("commodityType", &CommodityCounter::commodityType)
      .Field("collectCollider", &CommodityCounter::collectCollider)
      .Field("shop", &CommodityCounter::shop)
      .Field("isManual", &CommodityCounter::isManual);
  registry.Add<Price>("Price").Field("price", &Price::price);
  // "type" names the component itself in scene files.
  registry.Add<CoffeeController>("CoffeeController")
      .Field("commodityType", &CoffeeController::type);
  // The car, its route points and its doors are found by name in OnCreate, so only the node
  // holding the bean areas is set here.
  registry.Add<TransportCar>("TransportCar")
      .Field("coffeeBeanAreas", &TransportCar::coffeeBeanAreas);
  registry.Add<PutInCoffeeBean>("PutInCoffeeBean")
      .Field("parentScript", &PutInCoffeeBean::parentScript);
  registry.Add<CarCreater>("CarCreater").Field("carPrefabs", &CarCreater::carPrefabs);
}

}  // namespace game
