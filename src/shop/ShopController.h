#pragma once

#include <map>
#include <string>
#include <vector>

#include "actors/CustomerCreateManager.h"
#include "core/CommodityType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Report.h"
#include "shop/BuildData.h"

namespace game {

class BuildingController;

/// One shop of the level. At creation it loads its build records and applies them to its pads
/// (children of "Areas", "DiningTable", "Commoditys" and, if present, "CoffeeBeans"); it saves a
/// pad's record whenever the pad asks (the whole map each time); right after the first frame it
/// seats customers on three quarters of the free chairs; it keeps the goods it sells, and shows
/// its models when its level is unlocked. Main thread.
class ShopController : public platform::Component {
 public:
  std::string id;                              ///< the shop's key in the record store
  std::map<std::string, BuildData> buildData;  ///< the saved records, by build id
  platform::Handle<CustomerCreateManager> customerCreateManager;  ///< on "AiCreateLeft"
  /// Nodes (inactive at first) shown when this shop's level is unlocked.
  std::vector<platform::Handle<platform::Node>> unlockLevelShowModels;
  std::vector<CommodityType> unlockCommoditys;  ///< what customers may order; no type twice

  [[nodiscard]] const std::vector<CommodityType>& UnlockCommoditys() const {
    return unlockCommoditys;
  }
  /// Adds `type` to the menu unless it is on it.
  void AddCommodity(CommodityType type);
  /// Sets the record of `buildId` and writes the whole map under the shop's id.
  void SaveData(const std::string& buildId, const BuildData& data);
  /// Seats (3 x free chairs) / 4 customers, rounded down, on random free chairs.
  void CreateNormalCustomer();
  /// Shows `unlockLevelShowModels` and rescans the navigation grid; nothing when it is empty.
  void UnlockLevel();
  /// The shop's buildings, in the order their records were applied.
  [[nodiscard]] const std::vector<platform::Handle<BuildingController>>& Buildings() const {
    return buildings_;
  }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void ApplyRecords(const char* group);
  void AddReport();

  std::vector<platform::Handle<BuildingController>> buildings_;
  platform::ReportHandle report_;
};

}  // namespace game
