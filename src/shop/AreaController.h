#pragma once

#include <vector>

#include "shop/BuildingController.h"

namespace game {

class DiningTableController;

/// A piece of floor with its furniture. Bought, it makes its next areas and its tables
/// purchasable, may open the next shop, and gives the bonus events the spots of its
/// "EventPoint" child.
class AreaController final : public BuildingController {
 public:
  std::vector<platform::Handle<platform::Node>> nextAreas;  ///< areas revealed by buying this one
  std::vector<platform::Handle<DiningTableController>> diningTables;  ///< tables it reveals
  bool isNewLevel = false;                          ///< buying it opens `newLevelScript`
  platform::Handle<ShopController> newLevelScript;  ///< the next shop

 protected:
  void ShowStatus() override;
  void Show() override;

 private:
  void ShowNextArea();
  void ShowCounters();
  void AddEventPoints();
};

}  // namespace game
