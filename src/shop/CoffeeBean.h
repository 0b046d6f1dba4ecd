#pragma once

#include "shop/BuildingController.h"

namespace game {

/// A coffee-bean area: bought, the player can pick up beans in its collect volume.
class CoffeeBean final : public BuildingController {
 public:
  /// Where the player picks up beans, on this node (tagged "CoffeeBeanArea"); on only while
  /// bought.
  platform::Handle<platform::BoxCollider> collectCollider;

 protected:
  void OnStart() override;
  void Show() override;
};

}  // namespace game
