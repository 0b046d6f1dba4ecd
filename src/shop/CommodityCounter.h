#pragma once

#include "core/CommodityType.h"
#include "shop/BuildingController.h"

namespace game {

/// A counter that makes one kind of goods. This is its building half: once bought, its goods
/// go on the shop's menu and its collect volume opens.
class CommodityCounter final : public BuildingController {
 public:
  CommodityType commodityType = CommodityType::Null;  ///< the goods it makes
  /// Where the player takes goods, on this node (tagged "Commodity"); on only while bought.
  platform::Handle<platform::BoxCollider> collectCollider;
  platform::Handle<ShopController> shop;  ///< whose menu gets the goods
  bool isManual = false;                  ///< makes one item per bean put in

  [[nodiscard]] CommodityType GetCommodityType() const { return commodityType; }

 protected:
  void OnStart() override;
  void ShowStatus() override;
  void Show() override;
};

}  // namespace game
